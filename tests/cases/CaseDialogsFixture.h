#pragma once
// Case files of the four agendas with their parties, detail rows and the rows
// of other parts that hang on them: what the case dialog loads, saves,
// checks and deletes.
#include "cases/CasesRegistration.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "frame/PageDlg.h"
#include "tests/support/office/OfficeFixture.h"

#include <QStringList>

// A page of another part registered for a tab (a list with no rows).
class CCaseStandInPage : public CPageDlg
{
};

class CaseDialogs : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // Case 1 criminal without its detail row, 2 civil with one, 3 commercial
        // with two clients and an invoice, 4 citizens' without parties, 5
        // criminal with everything that hangs on a case, 6 civil without its
        // detail row.
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (2, 'Kováč', 'Ján');"
            "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta');"
            "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (11, 0, 'Malý');"
            "INSERT INTO Spisy (ID, Cislo, ID_Druh, ID_Autor, ID_Vybavuje, Prefix, Postfix, Rok, Prevzate, "
            "Vec, "
            "Odmena_druh, Odmena_zmluvna, Text_tarif2, Odmena_tarifna, Rezia, Delenie_hodiny, ID_Mena) "
            "VALUES "
            "(1, 1, 1, 2, 2, 'T', NULL, 2024, 45352.4375, 'Krádež', 2, 1500, 'zmluva', 870, 100, 30, 4),"
            "(2, 1, 2, 2, NULL, NULL, '-S', 2024, NULL, NULL, NULL, 700, 'stará', NULL, NULL, NULL, NULL),"
            "(3, 2, 3, 2, 2, NULL, NULL, 2024, 45300, 'Zmluva', 1, 50, NULL, 0, 0, 60, NULL),"
            "(4, 3, 4, NULL, NULL, NULL, NULL, 2024, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
            "(5, 4, 1, 2, 2, NULL, NULL, 2024, NULL, 'Podvod', NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
            "(6, 5, 2, 2, 2, NULL, NULL, 2024, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES "
            "(1, 1, 1, -1), (2, 11, 2, -1), (2, 2, 1, 0), (3, 1, 1, -1), (3, 2, 1, -1), (5, 2, 1, -1);"
            "INSERT INTO Spisy_sporova (ID_Spis, Sud1, CK1, Rozhod1) VALUES (2, 'KS Nitra', '5C/1', 45000);"
            "INSERT INTO Spisy_trestne (ID_Spis, Policia, UstPm) VALUES (5, 'OR PZ', 1);"
            "INSERT INTO Spisy_suvis (ID_Spis1, ID_Spis2) VALUES (5, 2), (3, 5), (2, 3);"
            "INSERT INTO Dokument (ID, ID_Projekt, ID_Partner, ID_Kontakt) VALUES (1, 5, 0, 0), (2, 2, 0, 0),"
            " (3, 1, 0, 0);"
            "INSERT INTO Diar (ID, ID_Projekt, ID_Rodic, Odmena, Rezia) VALUES (1, 5, NULL, NULL, NULL),"
            " (2, NULL, 1, NULL, NULL), (3, 2, NULL, NULL, NULL), (4, 1, NULL, 100, 60), (5, 1, NULL, 50, "
            "NULL);"
            "INSERT INTO Posta (ID, ID_Projekt) VALUES (1, 5), (2, 2), (3, 1);"
            "INSERT INTO Posta_polozky (ID_Posta, Nazov) VALUES (1, 'a'), (2, 'b');"
            "INSERT INTO Vydavky (ID, ID_Projekt, Suma, Kurz) VALUES (1, 5, 10, 1), (2, 2, 10, 1),"
            " (3, 1, 200, 1), (4, 1, 100, 1);"
            "INSERT INTO Faktura (ID, ID_Spis) VALUES (1, 3);");
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        RegisterCases(CSubsystemRegistry::Instance());
        OpenDocument();
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // Pages of the other parts on the parties and documents tabs.
    static void RegisterStandIns()
    {
        for (int tab : {1, 3})
            CSubsystemRegistry::Instance().RegisterRecordPage(
                284, tab, [](CTessaroDoc&, QWidget*) -> QWidget* { return new CCaseStandInPage; });
    }

    long Count(const QString& sql, const QList<QVariant>& params = {})
    {
        return Scalar(sql, params).toLongLong();
    }

    // Every row that names case `id`, one count per place, as one text.
    QString RowsOfCase(long id)
    {
        static const char* const kPlaces[] = {
            "SELECT COUNT(*) FROM Spisy WHERE ID = ?",
            "SELECT COUNT(*) FROM Spisy2Klient WHERE ID_Spis = ?",
            "SELECT COUNT(*) FROM Spisy_trestne WHERE ID_Spis = ?",
            "SELECT COUNT(*) FROM Spisy_sporova WHERE ID_Spis = ?",
            "SELECT COUNT(*) FROM Spisy_suvis WHERE ID_Spis1 = ? OR ID_Spis2 = ?",
            "SELECT COUNT(*) FROM Dokument WHERE ID_Projekt = ?",
            "SELECT COUNT(*) FROM Diar WHERE ID_Projekt = ?",
            "SELECT COUNT(*) FROM Posta WHERE ID_Projekt = ?",
            "SELECT COUNT(*) FROM Vydavky WHERE ID_Projekt = ?",
            "SELECT COUNT(*) FROM Faktura WHERE ID_Spis = ?",
        };
        QStringList counts;
        for (const char* sql : kPlaces) {
            const QString text = QString::fromUtf8(sql);
            QList<QVariant> params;
            for (qsizetype i = 0; i < text.count(QLatin1Char('?')); ++i)
                params << QVariant::fromValue<qlonglong>(id);
            counts << QString::number(Count(text, params));
        }
        return counts.join(QLatin1Char(' '));
    }

    // Every table a case file's delete touches, row counts as one text.
    QString Counts()
    {
        QStringList parts;
        for (const char* t : {"Spisy", "Spisy2Klient", "Spisy_trestne", "Spisy_sporova", "Spisy_suvis",
                              "Dokument", "Diar", "Posta", "Posta_polozky", "Vydavky", "Faktura"})
            parts << QString::number(Count(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(t)));
        return parts.join(QLatin1Char(' '));
    }
};
