#pragma once
// Two clients with a contact person each, a private client, and rows of every
// kind that hang on them: what the client and contact dialogs create, walk,
// move and delete.
#include "clients/ClientsRegistration.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "frame/PageDlg.h"
#include "tests/support/Printers.h"
#include "tests/support/office/OfficeFixture.h"

#include <QStringList>

// A page of another folder, registered for a tab (a list with no rows).
class CStandInPage : public CPageDlg
{
};

class ClientDialogs : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (2, 'Kováč', 'Ján');"
            "INSERT INTO Zameranie_ciselnik (ID, Nazov) VALUES (501, 'Právo');"
            "INSERT INTO Styky_ciselnik (ID, Nazov) VALUES (501, 'Osobne');"
            "INSERT INTO Partner (ID, Nazov, ICDPH, Datum) VALUES (1, 'Alfa', 'SK1', 45000.5), (2, 'Beta', "
            "NULL, 45001),"
            " (3, 'Gama', NULL, 45002);"
            "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko, Meno) VALUES (11, 1, 'Malý', 'Peter'),"
            " (12, 2, 'Veľký', NULL), (13, 0, 'Čech', 'Eva'), (14, 1, 'Biely', 'Ivan');"
            "INSERT INTO Spisy (ID) VALUES (1);"
            // Client 11 does not exist: its Typ 1 row only shares the number of contact 11.
            "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ) VALUES (1, 1, 1), (1, 11, 2), (1, 2, 1), (1, "
            "12, 2),"
            " (1, 11, 1);"
            "INSERT INTO Telefon (ID_Subjekt, Subjekt, Cislo) VALUES (1, 1, 'a'), (11, 2, 'b'), (11, 3, 'c'),"
            " (2, 1, 'd'), (12, 2, 'e'), (12, 3, 'f'), (11, 1, 'g');"
            "INSERT INTO Email (ID_Subjekt, Subjekt, email) VALUES (1, 1, 'a@x'), (11, 2, 'b@x'), (11, 3, "
            "'c@x'),"
            " (2, 1, 'd@x'), (12, 3, 'f@x');"
            "INSERT INTO Dokument (ID, ID_Partner, ID_Kontakt) VALUES (1, 1, 0), (2, 1, 11), (3, 2, 0), (4, "
            "2, 12),"
            " (5, 0, 11);"
            "INSERT INTO Posta (ID, ID_Partner, ID_Kontakt) VALUES (1, 1, 0), (2, 1, 11), (3, 2, 12);"
            "INSERT INTO Posta_polozky (ID_Posta, Nazov) VALUES (1, 'p1'), (2, 'p2'), (3, 'p3');"
            "INSERT INTO Vydavky (ID, ID_Partner, ID_Kontakt) VALUES (1, 1, 0), (2, 1, 11), (3, 2, 12);"
            // Entry 2 hangs under the client's entry 1 without an owner of its own.
            "INSERT INTO Diar (ID, ID_Partner, ID_Kontakt, ID_Rodic) VALUES (1, 1, 0, NULL), (2, 0, 0, 1),"
            " (3, 1, 11, NULL), (4, 2, 12, NULL), (5, 0, 11, NULL);"
            "INSERT INTO Projekt (ID, ID_Partner, ID_Kontakt) VALUES (1, 1, 11), (2, 2, 12);"
            "INSERT INTO Bank_ucet (ID_Partner, Ucet) VALUES (1, 'x'), (2, 'y');"
            "INSERT INTO Vztah (ID_Partner) VALUES (1), (2);"
            "INSERT INTO Zameranie (ID_Partner, ID_ZamCis) VALUES (1, 501), (2, 501);"
            "INSERT INTO Zvlastnosti_partnera (ID_Partner) VALUES (1), (2);"
            "INSERT INTO Styky (ID_Kontakt, ID_StykyCis) VALUES (11, 501), (12, 501);"
            "INSERT INTO Odbornost (ID_Kontakt) VALUES (11), (12);"
            "INSERT INTO Zvlastnosti_kontaktu (ID_Kontakt) VALUES (11), (12);");
    }

    // Every table a client or a contact person leaves rows in.
    static QStringList Tables()
    {
        return {QStringLiteral("Partner"),
                QStringLiteral("Kontakt"),
                QStringLiteral("Telefon"),
                QStringLiteral("Email"),
                QStringLiteral("Dokument"),
                QStringLiteral("Posta"),
                QStringLiteral("Posta_polozky"),
                QStringLiteral("Vydavky"),
                QStringLiteral("Diar"),
                QStringLiteral("Spisy2Klient"),
                QStringLiteral("Bank_ucet"),
                QStringLiteral("Vztah"),
                QStringLiteral("Zameranie"),
                QStringLiteral("Zvlastnosti_partnera"),
                QStringLiteral("Styky"),
                QStringLiteral("Odbornost"),
                QStringLiteral("Zvlastnosti_kontaktu"),
                QStringLiteral("Projekt"),
                QStringLiteral("Spisy")};
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        RegisterClients(CSubsystemRegistry::Instance());
        OpenDocument();
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    long Count(const QString& sql) { return Scalar(sql).toLongLong(); }
    long Rows(const QString& table) { return Count(QStringLiteral("SELECT COUNT(*) FROM ") + table); }
    // The row counts of every table, as one text.
    QString Counts()
    {
        QStringList parts;
        for (const QString& t : Tables())
            parts << t + QLatin1Char('=') + QString::number(Rows(t));
        return parts.join(QLatin1Char(' '));
    }
};
