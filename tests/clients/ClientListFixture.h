#pragma once
// A small office of clients and contact persons with their code lists,
// phones, e-mail addresses, case parties and attributes, and the two lists
// built over it as the main window builds them.
#include "clients/KontaktView.h"
#include "clients/PartnerView.h"
#include "core/SubsystemRegistry.h"
#include "tests/support/Printers.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <QStringList>
#include <memory>
#include <span>
#include <vector>

class ClientListFixture : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (501, 'Kováč', 'Ján'), (502, 'Hudec', NULL);"
            "INSERT INTO Forma (ID, Nazov) VALUES (501, 's.r.o.');"
            "INSERT INTO Titul (ID, Nazov) VALUES (501, 'Ing.');"
            "INSERT INTO Oslovenie (ID, Nazov) VALUES (501, 'Pán');"
            "INSERT INTO Funkcia (ID, Nazov) VALUES (501, 'konateľ');"
            "INSERT INTO Zameranie_ciselnik (ID, Nazov) VALUES (501, 'Právo');"
            "INSERT INTO Vztah_ciselnik (ID, Nazov) VALUES (501, 'Stály');"
            "INSERT INTO Styky_ciselnik (ID, Nazov) VALUES (501, 'Osobne');"
            "INSERT INTO Odbornost_ciselnik (ID, Nazov) VALUES (501, 'Daňová');"
            "INSERT INTO Zvlastnosti_kontaktu_ciselnik (ID, Nazov) VALUES (501, 'Fajčiar');"
            "INSERT INTO Banka (ID, Nazov, Kod) VALUES (501, 'Tatra', '1100');"
            // Slovak order: Čierny, Hruška, Chrobák, Novak, Novák.
            "INSERT INTO Partner (ID, Nazov, ID_Forma, ID_Autor, Mesto, Ulica) VALUES "
            "(1, 'Novák  ', 501, 501, 'Bratislava', 'Hlavná 1'),"
            "(2, 'Novak', 0, 502, 'Košice', 'Dlhá 2'),"
            "(3, 'Čierny', 501, 501, 'Žilina', NULL),"
            "(4, 'Hruška', 0, 0, NULL, NULL),"
            "(5, 'Chrobák', NULL, NULL, 'Nitra', NULL);"
            "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko, Meno, ID_Titul, ID_Oslovenie, ID_Autor, Mesto, "
            "ID_Funkcia, Oddelenie, www, Ine) VALUES "
            "(11, 1, 'Malý', 'Peter', 501, 501, 501, 'Trnava', 501, '''007', '<&>', '=1+1'),"
            "(12, 2, 'Veľký ', NULL, 501, 0, 502, NULL, 0, NULL, NULL, NULL),"
            "(13, 0, 'Čech', 'Eva', 0, 0, 0, 'Senica', 0, NULL, NULL, '+421');"
            // A client's numbers (Subjekt 1): two telephones, the first one shown.
            "INSERT INTO Telefon (ID, ID_Typ, ID_Subjekt, Subjekt, Cislo) VALUES "
            "(1, 1, 1, 1, '02/111'), (2, 1, 1, 1, '02/222'), (3, 2, 1, 1, '0905 111'), "
            "(4, 3, 1, 1, 'fax 1'), (5, 4, 1, 1, 'ústredňa 1'), (6, 1, 11, 3, '033/1'), (7, 2, 11, 3, '0907 "
            "3');"
            "INSERT INTO Email (ID_Subjekt, Subjekt, email) VALUES (1, 1, 'a@b.sk'), (11, 3, 'p@m.sk');"
            // Client 3 and contact 13 are clients of a case file; client 2 only a party.
            "INSERT INTO Spisy2Klient (ID_Klient, Klient, Typ) VALUES (3, -1, 1), (13, -1, 2), (2, 0, 1);"
            "INSERT INTO Zameranie (ID_Partner, ID_ZamCis) VALUES (1, 501), (3, 501);"
            "INSERT INTO Vztah (ID_Partner, ID_VztahCis) VALUES (3, 501);"
            "INSERT INTO Bank_ucet (ID_Partner, ID_Banka, Ucet) VALUES (1, 501, '123'), (1, 501, '456');"
            "INSERT INTO Odbornost (ID_Kontakt, ID_OdborCis) VALUES (11, 501);"
            "INSERT INTO Styky (ID_Kontakt, ID_StykyCis) VALUES (11, 501), (13, 501);"
            "INSERT INTO Zvlastnosti_kontaktu (ID_Kontakt, ID_ZvlKonCis) VALUES (13, 501);");
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        OpenDocument();
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // A list as the main window builds it, after the login.
    template <class TView> std::unique_ptr<TView> Build() { return ShownList<TView>(*m_doc); }

public:
    // The IDs of the listed rows, in order.
    static std::vector<long> Ids(CListViewEx& view)
    {
        std::vector<long> ids;
        for (int i = 0; i < view.GetItemCount(); ++i) {
            view.MoveToItem(i);
            ids.push_back(view.CurrentRecordId());
        }
        return ids;
    }

protected:
    // Every entry shown, in its own order; field `sorted` sorted ascending.
    static void ShowAll(std::span<ColumnEntry> table, int sorted)
    {
        for (size_t i = 0; i < table.size(); ++i) {
            table[i].order = static_cast<int>(i) + 1;
            table[i].flag = static_cast<int>(i) == sorted ? 1 : 0;
        }
    }
};
