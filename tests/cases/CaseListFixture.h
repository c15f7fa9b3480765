#pragma once
// A small office of case files of the four agendas with parties of both
// types and detail rows, and the case list built over it as the main window
// builds it.
#include "cases/ProjektView.h"
#include "core/SubsystemRegistry.h"
#include "core/ViewKind.h"
#include "tests/support/Printers.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <memory>
#include <vector>

class CaseListFixture : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // Case 1 (criminal): client Alfa, further parties the contact Ďurica (ID 1,
        // as Alfa's) and the client Čierny. Case 2 (civil): a contact person as
        // its client, Hruška further. Case 3 taken over at 0:00; case 4 without
        // parties or number; case 5 criminal again.
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (501, 'Kováč', 'Ján'), (502, 'Hudec', NULL);"
            "INSERT INTO Forma (ID, Nazov) VALUES (501, 's.r.o.');"
            "INSERT INTO Titul (ID, Nazov) VALUES (501, 'Ing.');"
            "INSERT INTO Partner (ID, Nazov, ID_Forma, Mesto, Ulica) VALUES "
            "(1, 'Alfa', 501, 'Bratislava', 'Hlavná 1'), (2, 'Čierny', NULL, NULL, 'Dlhá 2'),"
            "(3, 'Hruška', NULL, NULL, NULL), (4, 'Chrobák', NULL, 'Nitra', NULL);"
            "INSERT INTO Kontakt (ID, Priezvisko, Meno, ID_Titul, Mesto, Ulica) VALUES "
            "(1, 'Ďurica', 'Eva', 501, 'Nitra', NULL), (12, 'Cibuľa  ', NULL, NULL, NULL, NULL);"
            "INSERT INTO Spisy (ID, Cislo, ID_Druh, ID_Autor, ID_Vybavuje, Prefix, Postfix, Rok, Prevzate, "
            "Ukoncene, Vec, Znacka) VALUES "
            "(1, 1, 1, 501, 501, 'T', NULL, 2004, julianday('2004-03-01 10:30') - julianday('1899-12-30'), "
            "NULL, 'Krádež', 'T/1'),"
            "(2, 2, 2, 502, 501, NULL, '-S', 2004, julianday('2004-03-01 15:45') - julianday('1899-12-30'), "
            "julianday('2004-06-30 12:00') - julianday('1899-12-30'), 'Náhrada škody', NULL),"
            "(3, 1, 3, 501, 502, NULL, NULL, 2005, julianday('2005-01-10') - julianday('1899-12-30'), NULL, "
            "'Zmluva', 'N/3'),"
            "(4, NULL, 4, 502, 502, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
            "(5, 2, 1, 502, 502, NULL, NULL, 2005, julianday('2005-02-01 08:00') - julianday('1899-12-30'), "
            "NULL, 'Podvod', NULL);"
            "INSERT INTO Spisy2Klient (ID, ID_Spis, ID_Klient, Typ, Klient) VALUES "
            "(1, 1, 1, 1, -1), (2, 1, 1, 2, 0), (3, 1, 2, 1, 0), (4, 2, 12, 2, -1), (5, 2, 3, 1, 0),"
            "(6, 3, 4, 1, -1), (7, 5, 2, 1, -1);"
            "INSERT INTO Spisy_trestne (ID_Spis, CK1) VALUES (1, 'ČK-100');"
            "INSERT INTO Spisy_sporova (ID_Spis, CK2) VALUES (2, 'ČK-200');");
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

    // The list of a case-list kind as the navigation tree builds it, after the login.
    std::unique_ptr<CProjektView> Build(int kind)
    {
        m_doc->m_nViewKind = kind;
        return ShownList<CProjektView>(*m_doc, kind);
    }

    // Every column shown in id order, none sorted (the first order applies).
    void ShowAllColumns()
    {
        for (size_t i = 0; i < m_doc->Layout(ListGroup::Spisy).columns.size(); ++i) {
            m_doc->Layout(ListGroup::Spisy).columns[i].order = static_cast<int>(i) + 1;
            m_doc->Layout(ListGroup::Spisy).columns[i].flag = 0;
        }
    }

public:
    // The Spisy.IDs of the listed rows, in order.
    static std::vector<long> Ids(CListViewEx& view)
    {
        std::vector<long> ids;
        for (int i = 0; i < view.GetItemCount(); ++i) {
            view.MoveToItem(i);
            ids.push_back(view.CurrentRecordId());
        }
        return ids;
    }
};
