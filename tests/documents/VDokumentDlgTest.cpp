// The document chooser: the list narrowed by the beginning of the name as it
// is typed (in any case and with diacritics), and OK only with a row chosen.
#include "documents/VDokumentDlg.h"
#include "documents/DokumentListQuery.h"
#include "documents/DokumentyTListCtrl.h"
#include "platform/ui/MessageService.h"
#include "tests/documents/DocumentsFixture.h"
#include "tests/support/DateCases.h"
#include "tests/support/ModalScript.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using DocumentChooser = DocumentsFixture;

// Column 1 holds the name. The names are sorted so that a comparison does not depend on the order
// the list shows its rows in.
QStringList Names(CDokumentyTListCtrl* list)
{
    QStringList names;
    for (int i = 0; i < list->GetItemCount(); ++i)
        names << list->GetItemText(i, 1);
    names.sort();
    return names;
}

// The scripted lambda works on the dialog while DoModal runs further down; the chosen values are
// read from the dialog object after it has closed.
TEST_F(DocumentChooser, TypingNarrowsTheListAndOkTakesTheChosenRow)
{
    // Cislo is left NULL for the number-and-name text checked at the end. The Datum serial 45292
    // must show as 01.01.2024.
    Exec(QStringLiteral(
        "INSERT INTO Dokument (ID, FID, Cislo, ID_Partner, ID_Kontakt, ID_Autor, Nazov, Datum) VALUES"
        " (9, 9, NULL, 1, 11, 2, 'Čestné vyhlásenie', 45292)"));
    CModalScript script;
    script.Then<CVDokumentDlg>([](CVDokumentDlg& d) {
        EXPECT_EQ(d.List()->GetItemCount(), 4);
        // The lower-case letter must find the name that begins with its capital.
        d.NameEdit()->setText(QStringLiteral("č"));
        ASSERT_EQ(Names(d.List()), QStringList{"Čestné vyhlásenie"});
        EXPECT_EQ(d.List()->GetItemText(0, 0), QStringLiteral("01.01.2024"));
        EXPECT_EQ(d.List()->GetItemText(0, 2), QStringLiteral("Kováč Ján"));
        EXPECT_EQ(d.List()->GetItemText(0, 3), QStringLiteral("Alfa s.r.o.,   Malý"));
        // Without a chosen row OK does nothing.
        d.findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
        EXPECT_TRUE(d.isVisible());
        // Clearing the field must bring back the full list of four before the next prefix is
        // tried.
        d.NameEdit()->setText(QString());
        EXPECT_EQ(d.List()->GetItemCount(), 4);
        d.NameEdit()->setText(QStringLiteral("Čest"));
        // Row 0 is the inserted document only because the prefix has narrowed the list first.
        d.List()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        d.findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
    });
    CVDokumentDlg dlg(*m_doc);
    ASSERT_EQ(dlg.DoModal(), mb::IDOK);
    EXPECT_EQ(dlg.m_nDokumentId, 9);
    EXPECT_EQ(dlg.m_nAutorId, 2);
    EXPECT_EQ(dlg.m_strAutor, QStringLiteral("Kováč Ján"));
    // A document without a number: the text begins with the blank.
    EXPECT_EQ(dlg.m_strCisloNazov, QStringLiteral(" Čestné vyhlásenie"));
}

TEST_F(DocumentChooser, TheDateColumnPadsAShortYearWithBlanks)
{
    Exec(QStringLiteral("INSERT INTO Dokument (ID, FID, ID_Autor, Nazov) VALUES (9, 9, 2, 'Datovaný')"));
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("UPDATE Dokument SET Datum = ? WHERE ID = 9"), {c.stored});
        CDokumentListQuery q;
        // With the query held to the one record, row 0 is sure to be the one just updated.
        q.m_strWhere = QStringLiteral("Dokument.ID = 9");
        q.Open(m_doc->m_session, m_doc->m_propsRowset);
        CDokumentyTListCtrl list;
        list.SetQuery(&q);
        ASSERT_EQ(list.GetItemCount(), 1);
        EXPECT_EQ(list.GetItemText(0, 0), QString::fromUtf8(c.date));
        // The query is detached while both objects still exist; the next case builds a new pair.
        list.SetQuery(nullptr);
    }
}

} // namespace
