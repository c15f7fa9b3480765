// The code-list editors while another workstation holds the data file: OK
// writes what the dialog holds whole, in one transaction, while the dialog is
// still open. Held before the first entry, in the middle or at the commit,
// "Nie" leaves the dialog open with what was typed and nothing written; "Áno"
// once the file is free writes it all, once. One table over the editors.
#include "codelists/BankyDlg.h"
#include "codelists/CiselnikAnotDlg.h"
#include "codelists/CiselnikDlg.h"
#include "codelists/CodeListCommands.h"
#include "codelists/CodeListRows.h"
#include "codelists/EditorDlg.h"
#include "codelists/EditorFiles.h"
#include "codelists/PlainCodeLists.h"
#include "codelists/SpisyReziaTrestneDlg.h"
#include "core/LockRetry.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "tests/codelists/CodeListFixture.h"
#include "tests/support/HeldWriteSteps.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

using Step = CHoldAtStep::Step;

// Runs one table of code-list editors against a data file that is held at a chosen point of the
// write. For each table row and hold step the test empties the tables, seeds them, queues the
// row's dialog step and then runs the command that opens the dialog. The dialog step types entries
// and passes the OK to OkNoThenYes, together with checks on the typed entries and on the stored
// data. Scene carries the hold, the expected texts and the nothing-written check from the test
// body into those steps, so it has to be complete before the command runs.
class EditorsUnderHold;

// What a kind's dialog step needs of the test.
struct Scene
{
    EditorsUnderHold* test;
    CHoldAtStep* hold;
    QString question;
    QString unsaved;
    std::function<void()> nothing; // nothing written yet
};

// The records as typed: state, ID and name of each.
template <class TRecord> QString Typed(const std::vector<TRecord>& records)
{
    // One string holds the whole list, so a refused write that drops an entry, resets its state or
    // leaves an ID in a new record fails the comparison. Annotations, codes and paths are not part
    // of it.
    QStringList out;
    for (const TRecord& r : records)
        out << QStringLiteral("%1:%2:%3").arg(r.nState).arg(r.nID).arg(RecordName(r));
    return out.join(QLatin1Char(','));
}

// Finds a record by the name it has now; of two equal names the first is taken. A caller that
// renames the record has to keep the reference, because the old name no longer finds it.
template <class TRecord> TRecord& Named(std::vector<TRecord>& records, const char* name)
{
    for (TRecord& r : records)
        if (r.strNazov == QString::fromUtf8(name))
            return r;
    // ADD_FAILURE does not end the test: the caller gets the first record and goes on, so the list
    // must not be empty.
    ADD_FAILURE() << "no entry " << name;
    return records.front();
}

// A list dialog: `type` makes the entries, then OK under the hold.
template <class TDlg, class TRecord>
void TypeIntoList(CModalScript& s, const Scene& scene, void (*type)(std::vector<TRecord>&))
{
    // Scene and type are captured by value because the step runs later, from inside the command,
    // when TypeIntoList has long returned.
    s.Then<TDlg>([scene, type](TDlg& d) {
        type(d.m_aRecords);
        // Taken after the edits and before OK, so the dialog is compared with what was typed and
        // not with the rows it loaded.
        const QString typed = Typed(d.m_aRecords);
        OkNoThenYes(
            *scene.hold, d, scene.question, scene.unsaved,
            [&d, typed] { EXPECT_EQ(Typed(d.m_aRecords), typed); }, scene.nothing);
    });
}

// The templates' dialog belongs to a higher layer: a stand-in plays its user.
std::function<void(std::vector<VzorRecord>&, const std::function<bool(QWidget*)>&)> g_templateStep;

// One editor with its data, its user and its expected texts. The rows query folds the table into a
// single string, so the same query serves for the state before the write, for the check while the
// file is held and for the final result.
struct Kind
{
    const char* name;
    const char* seed; // a script run before
    void (*run)(CTessaroDoc& doc);
    void (*edit)(CModalScript& script, const Scene& scene);
    const char* rows;   // the table as text
    // An entry written twice would appear twice in this string, so the comparison also proves that
    // the repeated OK adds nothing.
    const char* stored; // after the write
    const char* what;   // the question names it
    // Names the entries in the order of the message, which is not always that of the list: the
    // annotated list puts the deleted "Matka" before the changed "Otec".
    const char* unsaved;
    // Handed to CHoldAtStep together with the step. The overhead fees change a single row and
    // therefore set 1.
    int middleRow = 2;
    // The number in the name is the ID the new row will get. The seeds store one row with ID 1, so
    // the added one becomes 2: E2.txt for the editor, 2.odt for the template. Null turns the file
    // checks off.
    const char* newFile = nullptr; // a file in vzory/ that comes with the new row
};

void RunVztahy(CTessaroDoc& doc)
{
    RunPlainCodeList(doc, *FindPlainCodeList(32788));
}

void RunVzory(CTessaroDoc& doc)
{
    CSubsystemRegistry::Instance().RegisterExtension(VzorDialogRunner{
        [](CTessaroDoc&, std::vector<VzorRecord>& records, const std::function<bool(QWidget*)>& okWrite) {
            g_templateStep(records, okWrite);
            return int(mb::IDOK);
        }});
    OnCiselnikVzory(doc);
}

// The queries sort by ID in a subquery, so new entries follow the seeded ones in the order they
// were typed. From Otec, Matka and Brat with one change, one deletion and two additions comes
// "Otec:x,Brat:c,Sestra:d,Teta:e".
const Kind kKinds[] = {
    {"annotated list",
     "INSERT INTO Vztah_ciselnik (ID, Nazov, Anotacia) VALUES (1, 'Otec', 'a'), (2, 'Matka', 'b'), (3, "
     "'Brat', 'c');",
     &RunVztahy,
     [](CModalScript& s, const Scene& scene) {
         // Mixes a change, a deletion and two additions, so that a write stopped halfway would
         // show in the table; "Brat" is left alone and must come through as seeded.
         TypeIntoList<CCiselnikAnotDlg, CodeListRecord>(s, scene, [](std::vector<CodeListRecord>& r) {
             Named(r, "Otec").strAnotacia = QStringLiteral("x");
             Named(r, "Otec").nState = RecordState::Changed;
             Named(r, "Matka").nState = RecordState::Deleted;
             r.push_back({.nState = RecordState::New, .strNazov = "Sestra", .strAnotacia = "d"});
             r.push_back({.nState = RecordState::New, .strNazov = "Teta", .strAnotacia = "e"});
         });
     },
     "SELECT group_concat(Nazov || ':' || Anotacia, ',') FROM (SELECT * FROM Vztah_ciselnik ORDER BY ID)",
     "Otec:x,Brat:c,Sestra:d,Teta:e", "položky číselníka Číseník vzťahov",
     "\"Matka\" (vymazanie), \"Otec\", \"Sestra\", \"Teta\""},
    {"banks", "INSERT INTO Banka (ID, Nazov, Kod) VALUES (1, 'Sporiteľňa', '0900'), (2, 'Tatra', '1100');",
     &OnCiselnikBanky,
     [](CModalScript& s, const Scene& scene) {
         TypeIntoList<CBankyDlg, BankaRecord>(s, scene, [](std::vector<BankaRecord>& r) {
             Named(r, "Tatra").strKod = QStringLiteral("1111");
             Named(r, "Tatra").nState = RecordState::Changed;
             r.push_back({.nState = RecordState::New, .strNazov = "Prima", .strKod = "5600"});
             r.push_back({.nState = RecordState::New, .strNazov = "Fio", .strKod = "8330"});
         });
     },
     "SELECT group_concat(Nazov || ':' || Kod, ',') FROM (SELECT * FROM Banka ORDER BY ID)",
     "Sporiteľňa:0900,Tatra:1111,Prima:5600,Fio:8330", "položky číselníka Banky",
     "\"Tatra\", \"Prima\", \"Fio\""},
    {"categories", "INSERT INTO Kategoria (ID, Nazov) VALUES (1, 'Súd'), (2, 'Porada');",
     &OnCiselnikKategorie,
     [](CModalScript& s, const Scene& scene) {
         TypeIntoList<CCiselnikDlg, CodeListRecord>(s, scene, [](std::vector<CodeListRecord>& r) {
             // The reference is taken once, since after the rename Named would no longer find
             // "Súd".
             CodeListRecord& sud = Named(r, "Súd");
             sud.strNazov = QStringLiteral("Pojednávanie");
             sud.nState = RecordState::Changed;
             r.push_back({.nState = RecordState::New, .strNazov = "Lehota"});
             r.push_back({.nState = RecordState::New, .strNazov = "Klient"});
         });
     },
     "SELECT group_concat(Nazov, ',') FROM (SELECT * FROM Kategoria ORDER BY ID)",
     "Pojednávanie,Porada,Lehota,Klient", "položky číselníka Kategórie",
     "\"Pojednávanie\", \"Lehota\", \"Klient\""},
    {"editors", "INSERT INTO Editor (ID, Nazov, Path, Ext) VALUES (1, 'Writer', '/opt/w', 'odt');",
     &OnCiselnikEditory,
     [](CModalScript& s, const Scene& scene) {
         TypeIntoList<CEditorDlg, EditorRecord>(s, scene, [](std::vector<EditorRecord>& r) {
             r[0].strNazov = QStringLiteral("Pisár");
             r[0].nState = RecordState::Changed;
             r.push_back({0, RecordState::New, "Texty", QString(), "txt", CreateTempBlank("txt")});
         });
     },
     "SELECT group_concat(Nazov || ':' || Ext, ',') FROM (SELECT * FROM Editor ORDER BY ID)",
     "Pisár:odt,Texty:txt", "položky číselníka Editory", "\"Pisár\", \"Texty\"", 2, "E2.txt"},
    {"templates",
     "INSERT INTO Editor (ID, Nazov, Path, Ext) VALUES (1, 'Writer', '/opt/w', 'odt');"
     "INSERT INTO Vzor (ID, Nazov, ID_Sanon, ID_Editor) VALUES (1, 'Plná moc', 0, 1);",
     &RunVzory,
     [](CModalScript&, const Scene& scene) {
         g_templateStep = [scene](std::vector<VzorRecord>& r, const std::function<bool(QWidget*)>& okWrite) {
             r[0].strNazov = QStringLiteral("Splnomocnenie");
             r[0].nState = RecordState::Changed;
             r.push_back(
                 {0, RecordState::New, "Žaloba", 0, 1, "Writer", QString(), "odt", CreateTempBlank("odt")});
             const QString typed = Typed(r);
             // Stands for the dialog window: okWrite returning true closes it, false leaves it
             // open for the next try.
             bool open = true;
             OkNoThenYes(
                 *scene.hold, scene.question, scene.unsaved, [&] { open = !okWrite(nullptr); },
                 [&open] { return open; }, [&] { EXPECT_EQ(Typed(r), typed); }, scene.nothing);
         };
     },
     "SELECT group_concat(Nazov, ',') FROM (SELECT * FROM Vzor ORDER BY ID)", "Splnomocnenie,Žaloba",
     "položky číselníka Vzory", "\"Splnomocnenie\", \"Žaloba\"", 2, "2.odt"},
    {"overhead fees", "INSERT INTO Spisy_rezia (ID, Poplatok, Poplatok2) VALUES (1, 25, 10);",
     [](CTessaroDoc& doc) { doc.OnCmdMsg(32830); },
     [](CModalScript& s, const Scene& scene) {
         s.Then<CSpisyReziaTrestneDlg>([scene](CSpisyReziaTrestneDlg& d) {
             d.FeeEdit()->setText("30");
             d.Fee2Edit()->setText("12,5");
             OkNoThenYes(
                 *scene.hold, d, scene.question, scene.unsaved,
                 [&d] {
                     // The text is compared and not the number: "12,5" has to keep its comma in
                     // the dialog, although the table later stores 12.5.
                     EXPECT_EQ(d.FeeEdit()->text(), "30");
                     EXPECT_EQ(d.Fee2Edit()->text(), "12,5");
                 },
                 scene.nothing);
         });
     },
     "SELECT Poplatok || '|' || Poplatok2 FROM Spisy_rezia WHERE ID = 1", "30.0|12.5",
     "režijný poplatok \"Trestné veci\"", "režijný poplatok \"Trestné veci\"", 1},
};

class EditorsUnderHold : public CodeListFixture
{
protected:
    QString Rows(const Kind& k) { return Scalar(QString::fromUtf8(k.rows)).toString(); }
    QString Vzory(const QString& name) const { return m_office.File(QStringLiteral("vzory/") + name); }
};

// Six editors times three hold steps make eighteen rounds on one fixture, so each round first has
// to clear away what the one before stored.
TEST_F(EditorsUnderHold, AllEntriesOrNoneAndTheDialogStaysAsTypedUntilWrittenOnce)
{
    for (const Kind& k : kKinds)
        for (const Step step : {Step::FirstEntry, Step::Middle, Step::Commit}) {
            SCOPED_TRACE(std::string(k.name) + ", " + CHoldAtStep::Name(step));
            for (const char* table :
                 {"Vztah_ciselnik", "Banka", "Kategoria", "Vzor", "Editor", "Spisy_rezia"})
                Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(table)));
            // Restarts the automatic IDs. Without it later rounds would number their new rows
            // higher and the expected file names E2.txt and 2.odt would be wrong.
            Exec("DELETE FROM sqlite_sequence");
            Session().ExecuteScript(QString::fromUtf8(k.seed));
            const QString before = Rows(k);
            const QString file = k.newFile ? Vzory(QString::fromUtf8(k.newFile)) : QString();
            // The previous hold step ended with a successful write and left this file; it would
            // fail the nothing-written check of this round.
            QFile::remove(file);

            // Lives to the end of the round, because Scene keeps only its address and the dialog
            // step uses it while the command runs.
            CHoldAtStep hold(m_doc->m_session, DataFile(), step, k.middleRow);
            const Scene scene{this, &hold, LockRetryQuestion(LockRetryKind::Write, QString::fromUtf8(k.what)),
                              QString::fromUtf8(k.unsaved), [this, &k, before, file] {
                                  EXPECT_EQ(Rows(k), before) << "written in part";
                                  if (!file.isEmpty())
                                      EXPECT_FALSE(QFileInfo::exists(file)) << "a file without its row";
                              }};
            CModalScript script;
            // Queued before the command, which does not return until its dialog has been dealt
            // with.
            k.edit(script, scene);
            k.run(*m_doc);
            EXPECT_EQ(Rows(k), QString::fromUtf8(k.stored));
            if (!file.isEmpty())
                EXPECT_TRUE(QFileInfo::exists(file)) << "the new row's file";
        }
}

} // namespace
