#pragma once
#include "codelists/CodeListsRegistration.h"
#include "core/SubsystemRegistry.h"
// A fresh data file, the document on it with the administrator's rights, and
// scripted answers to the message boxes and to the modal dialogs.
#include "core/Rights.h"
#include "core/SchemaMigration.h"
#include "core/TessaroDoc.h"
#include "platform/db/Command.h"
#include "platform/db/DataSource.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempOffice.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Runs a handler on each modal dialog as it opens, in order (a handler may
// open further dialogs, whose handlers follow). A handler left unused at the
// end fails the test.
class CModalScript
{
public:
    CModalScript() = default;
    ~CModalScript()
    {
        for (size_t i = 0; i < m_handlers.size(); ++i)
            ADD_FAILURE() << "a scripted dialog never opened";
    }

    template <class TDialog> CModalScript& Then(std::function<void(TDialog&)> handler)
    {
        m_handlers.push_back([handler](QDialog* dlg) {
            auto* typed = qobject_cast<TDialog*>(dlg);
            if (!typed) {
                ADD_FAILURE() << "unexpected dialog " << dlg->metaObject()->className();
                dlg->reject();
                return;
            }
            handler(*typed);
        });
        if (m_handlers.size() == 1)
            Schedule();
        return *this;
    }

private:
    void Schedule()
    {
        QTimer::singleShot(5, [this] { Poll(); });
    }
    void Poll()
    {
        if (m_handlers.empty())
            return;
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg || dlg->property("vestoriaScripted").toBool() || !dlg->isVisible()) {
            Schedule();
            return;
        }
        dlg->setProperty("vestoriaScripted", true);
        auto handler = m_handlers.front();
        m_handlers.pop_front();
        // The next poll runs inside any dialog the handler opens.
        Schedule();
        handler(dlg);
    }

    std::deque<std::function<void(QDialog*)>> m_handlers;
};

class CodeListFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        {
            CDataSource maker;
            maker.Create(m_office.File("Vestoria.db"));
            CSession admin;
            admin.Open(maker);
            CSchemaMigration::CreateSchema(admin);
        }
        // The document takes the code-list commands from the registry.
        CSubsystemRegistry::Instance().Clear();
        RegisterCodeLists(CSubsystemRegistry::Instance());
        m_doc = std::make_unique<CTessaroDoc>();
        ASSERT_TRUE(m_doc->OpenDatabase());
        m_doc->m_nUserID = 1;
        m_doc->m_Rights = AdministratorRights();
    }
    void TearDown() override
    {
        m_doc.reset();
        CSubsystemRegistry::Instance().Clear();
    }

    CSession& Session() { return m_doc->m_session; }

    void Exec(const QString& sql, const QList<QVariant>& params = {})
    {
        CCommand cmd(Session());
        cmd.Prepare(sql);
        for (int i = 0; i < params.size(); ++i)
            cmd.Bind(i + 1, params[i]);
        cmd.Execute();
    }
    long Insert(const QString& sql, const QList<QVariant>& params = {})
    {
        Exec(sql, params);
        return static_cast<long>(Scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong());
    }
    QVariant Scalar(const QString& sql, const QList<QVariant>& params = {})
    {
        CCommand cmd(Session());
        cmd.Prepare(sql);
        for (int i = 0; i < params.size(); ++i)
            cmd.Bind(i + 1, params[i]);
        QVariant v = cmd.Step() ? cmd.Value(0) : QVariant();
        cmd.Reset();
        return v;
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

    CTempOffice m_office;
    std::unique_ptr<CTessaroDoc> m_doc;
};
