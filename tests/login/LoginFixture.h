/*
 * Sets up a login test: SetUp creates the data file, opens m_admin on it and only then creates the
 * schema through that connection. Exec, Scalar and AddUser all work on m_admin, while the document
 * under test takes its passwords from the queue that Answer fills, so a login runs without a
 * dialog.
 */
#pragma once
#include "core/PasswordHash.h"
#include "core/SchemaMigration.h"
#include "core/TessaroDoc.h"
#include "platform/db/Command.h"
#include "platform/db/DataSource.h"
#include "platform/db/Session.h"
#include "tests/support/TempOffice.h"

#include <QStringList>
#include <deque>
#include <gtest/gtest.h>

// A temporary office with a fresh data file and a few users.
class LoginFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDataSource maker;
        maker.Create(m_office.File("Vestoria.db"));
        m_admin.Open(maker);
        CSchemaMigration::CreateSchema(m_admin);
    }

    // Runs one statement on the fixture's own connection.
    void Exec(const QString& sql, const QList<QVariant>& params = {})
    {
        CCommand cmd(m_admin);
        cmd.Prepare(sql);
        // Parameters are numbered from 1, the list from 0.
        for (int i = 0; i < params.size(); ++i)
            cmd.Bind(i + 1, params[i]);
        cmd.Execute();
    }

    QVariant Scalar(const QString& sql, const QList<QVariant>& params = {})
    {
        CCommand cmd(m_admin);
        cmd.Prepare(sql);
        for (int i = 0; i < params.size(); ++i)
            cmd.Bind(i + 1, params[i]);
        // No row gives a null QVariant, which toLongLong reads as 0.
        QVariant v = cmd.Step() ? cmd.Value(0) : QVariant();
        cmd.Reset();
        return v;
    }

    long AddUser(const QString& surname, const QString& name, const QString& password, int group = 0,
                 bool blocked = false)
    {
        Exec("INSERT INTO Uzivatel (Priezvisko, Meno, Heslo, Blokuj, ID_Skupina) VALUES (?, ?, ?, ?, ?)",
             {surname, name, HashPassword(password), blocked ? -1 : 0, group});
        // The highest ID is the new user's as long as IDs only grow.
        return static_cast<long>(Scalar("SELECT MAX(ID) FROM Uzivatel").toLongLong());
    }

    // The document answers the login dialog from this list; an empty list cancels.
    void Answer(CTessaroDoc& doc, QStringList passwords)
    {
        m_passwords = std::deque<QString>(passwords.begin(), passwords.end());
        // The callback holds this fixture, so the document must not ask once the fixture is gone.
        doc.m_pfnAskPassword = [this](QString& typed) {
            // Counted before the queue is looked at, so a cancelled prompt counts too.
            ++m_asked;
            if (m_passwords.empty())
                return false;
            typed = m_passwords.front();
            m_passwords.pop_front();
            return true;
        };
    }

    CTempOffice m_office;
    CSession m_admin;
    std::deque<QString> m_passwords;
    int m_asked = 0;
};
