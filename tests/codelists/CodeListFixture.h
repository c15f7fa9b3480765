#pragma once
// The office with the document open as the administrator, the code lists'
// commands registered, and scripted answers to the message boxes and to the
// modal dialogs.
#include "codelists/CodeListsRegistration.h"
#include "core/SubsystemRegistry.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class CodeListFixture : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        // The document takes the code-list commands from the registry.
        CSubsystemRegistry::Instance().Clear();
        RegisterCodeLists(CSubsystemRegistry::Instance());
        OpenDocument();
        ASSERT_TRUE(m_doc->m_session.IsOpen());
    }
    void TearDown() override
    {
        COfficeFixture::TearDown();
        CSubsystemRegistry::Instance().Clear();
    }

    long Insert(const QString& sql, const QList<QVariant>& params = {})
    {
        Exec(sql, params);
        return static_cast<long>(Scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong());
    }
    // The values of one column, in the statement's order; NULL as "<null>".
    QStringList Column(const QString& sql, const QList<QVariant>& params = {})
    {
        CCommand cmd(Session());
        cmd.Prepare(sql);
        for (int i = 0; i < params.size(); ++i)
            cmd.Bind(i + 1, params[i]);
        QStringList out;
        while (cmd.Step())
            out << (cmd.IsNull(0) ? QStringLiteral("<null>") : cmd.Value(0).toString());
        return out;
    }
};
