// The print settings store: header and footer bytes, the planning list's
// option mask, the settings and media boxes, label sheets and envelopes
// written as two rows, and the small dialogs' checks.
#include "printing/ColumnSettingsDlg.h"
#include "printing/DiarPrintFieldsDlg.h"
#include "printing/MediumDlg.h"
#include "printing/PrintHeaderDlg.h"
#include "printing/PrintSettingBox.h"
#include "printing/PrintTables.h"
#include "tests/printing/PrintFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Keeps the box's own order and its repeats, so a comparison with an expected list also checks the
// sorting and that a name is not listed twice.
QStringList Items(const QComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

} // namespace

TEST(HeaderFooterFlags, BytesDecodeToTheLineAndBack)
{
    // The cases fix the layout of the byte: 0x80 is on, 0x40 the date, 0x20 the page number, and
    // the lowest bits the alignment (0 left, 1 centred, 2 right). So 0xE2 is 0x80 + 0x40 + 0x20 +
    // 2. Stored rows hold these bytes, so a change of a bit changes what existing settings mean.
    struct Case
    {
        unsigned char byte;
        bool on, date, page;
        int align;
    };
    const Case cases[] = {
        {0xE2, true, true, true, 2},   // printed, date, page number, right
        {0x81, true, false, false, 1}, // printed, centred
        {0xA0, true, false, true, 0},  // printed with the page number, left
        {0x00, false, false, false, 0},
    };
    for (const Case& c : cases) {
        // The text lives in a column of its own and has no part in the byte, so an empty one will
        // do here.
        const CHeaderFooterLine line = HeaderFooterFlags::Decode(c.byte, QString());
        // The byte goes into the message as an int, because a stream would print an unsigned char
        // as a character.
        EXPECT_EQ(line.bOn, c.on) << int(c.byte);
        EXPECT_EQ(line.bDate, c.date) << int(c.byte);
        EXPECT_EQ(line.bPage, c.page) << int(c.byte);
        EXPECT_EQ(line.nAlign, c.align) << int(c.byte);
        EXPECT_EQ(HeaderFooterFlags::Encode(line), c.byte) << int(c.byte);
    }
    // A line that is off keeps none of its choices.
    EXPECT_EQ(HeaderFooterFlags::Encode({false, true, true, 2, QStringLiteral("x")}), 0);
}

using PrintSettings = PrintFixture;

// Writes one setting through the table class, then checks it twice: with plain SQL for the raw
// columns, and through a second table object for the decoded lines.
TEST_F(PrintSettings, ALineThatIsOffIsStoredAsZeroWithoutText)
{
    CPrintSettingTable table;
    // The rowset is opened only to insert through it, so the filter asks for an id the new row
    // must not get (the check on the id below wants more than 0).
    table.m_strFilter = QStringLiteral("ID = 0");
    ASSERT_EQ(table.Open(m_doc->m_session, m_doc->m_propsRowset), S_OK);
    table.ClearRecord();
    table.m_ID_User = 1;
    // Column 2 is Name, counted from zero in the order of the select text: ID, ID_User, Name.
    table.SetColumnString(2, QStringLiteral("Mesačný prehľad"), table.m_Name, 51);
    table.m_Type = 1;
    // The header is off but has a date, a page number, an alignment and a text; the store has to
    // drop all four.
    table.SetHeader({false, true, true, 2, QStringLiteral("Zoznam klientov")});
    table.SetFooter({true, false, true, 2, QStringLiteral("Strana")});
    ASSERT_EQ(table.InsertRow(), S_OK);
    const long id = table.m_ID;
    ASSERT_GT(id, 0);

    // The footer's 162 is 0xA2: on (0x80), page number (0x20), right (2). The header's text needs
    // the ifnull, because joining a NULL with || would make the whole result NULL.
    EXPECT_EQ(
        Column("SELECT Header || '|' || ifnull(HeaderText, '<null>') || '|' || Footer || '|' || FooterText "
               "FROM PrintSetting WHERE ID = ?",
               {QVariant::fromValue<qlonglong>(id)}),
        QStringList{"0|<null>|162|Strana"});

    // A second table object makes sure the values come from the database and not from the members
    // filled above.
    CPrintSettingTable read;
    read.m_strFilter = QStringLiteral("ID = %1").arg(id);
    ASSERT_EQ(read.Open(m_doc->m_session, m_doc->m_propsRowset), S_OK);
    ASSERT_EQ(read.MoveNext(), S_OK);
    const CHeaderFooterLine footer = read.GetFooter();
    EXPECT_TRUE(footer.bOn && footer.bPage && !footer.bDate);
    EXPECT_EQ(footer.nAlign, 2);
    EXPECT_EQ(footer.strText, QStringLiteral("Strana"));
    EXPECT_FALSE(read.GetHeader().bOn);
    EXPECT_EQ(read.m_Name, QStringLiteral("Mesačný prehľad"));
}

TEST(PrintOptions, TheMaskPacksTheOptionsInBitOrder)
{
    CDiarPrintFieldsDlg dlg;
    // The position in this list is the option's bit number in the mask, from m_bZaciatok at bit 0
    // to m_bMiesto at bit 10. Stored masks depend on this order, so a new option can only go to
    // the end.
    const std::vector<int*> options = {&dlg.m_bZaciatok,    &dlg.m_bNazov,    &dlg.m_bKategoria,
                                       &dlg.m_bAutor,       &dlg.m_bVybavuje, &dlg.m_bPopis,
                                       &dlg.m_bUpozornenie, &dlg.m_bVybavene, &dlg.m_bTyp,
                                       &dlg.m_bKoniec,      &dlg.m_bMiesto};
    // What a new dialog starts with: 1031 = 1 + 2 + 4 + 1024, that is bits 0, 1, 2 and 10
    // (m_bZaciatok, m_bNazov, m_bKategoria and m_bMiesto).
    EXPECT_EQ(dlg.GetOptions(), 1031);
    for (int bit = 0; bit < 11; ++bit) {
        // One bit at a time: its own option must become 1 and the ten others 0, which also shows
        // that SetOptions clears what the round before had set.
        dlg.SetOptions(1L << bit);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(*options[i], i == bit ? 1 : 0) << "bit " << bit << " option " << i;
        EXPECT_EQ(dlg.GetOptions(), 1L << bit);
    }
    // Bits beyond the list change nothing; only an option's lowest bit counts.
    dlg.SetOptions(static_cast<long>(0xFFFFF800u | 1031u));
    // The eleven options take up 0x7FF; 0xFFFFF800 sets the bits above them, and none of these may
    // come back.
    EXPECT_EQ(dlg.GetOptions(), 1031);
    // The lowest bit of 2 is 0, so the option counts as off. Shifted whole, 2 << 3 would give 16
    // and switch on the next option, m_bVybavuje.
    dlg.m_bAutor = 2;
    EXPECT_EQ(dlg.GetOptions(), 1031);

    // The mask is set before the dialog is shown, and the check boxes must then agree with it:
    // 1031 has bit 10 (place) but not bit 9 (end).
    dlg.SetOptions(1031);
    dlg.show();
    EXPECT_TRUE(dlg.findChild<QCheckBox*>("1267")->isChecked());  // place
    EXPECT_FALSE(dlg.findChild<QCheckBox*>("1252")->isChecked()); // end
    EXPECT_EQ(dlg.findChild<QLineEdit*>("1243")->maxLength(), 50);
}

// A user's copy of a shared setting (the user's own of its list type and
// name) stands in that user's box for it: the name is listed once.
TEST_F(PrintSettings, BoxesListTheUsersOwnAndTheSharedRows)
{
    // Both NULL and 0 in ID_User mean a shared row. User 3 has an own 'Spoločné' of type 1, which
    // replaces the shared one, while that user's 'Nulové' is of type 2 and so leaves the shared
    // 'Nulové' in the list of type 1. The rows without a name check that NULL names are matched as
    // well: user 3 gets one empty entry, not two.
    Exec("INSERT INTO PrintSetting (ID_User, Name, Type) VALUES (NULL, 'Spoločné', 1), (0, 'Nulové', 1), "
         "(2, 'Moje', 1), (3, 'Cudzie', 1), (NULL, 'Iný zoznam', 2), (3, 'Spoločné', 1), "
         "(3, 'Nulové', 2), (0, NULL, 2), (3, NULL, 2)");
    const struct
    {
        long user, type;
        QStringList names;
    } settings[] = {
        {2, 1, {"Moje", "Nulové", "Spoločné"}},
        {3, 1, {"Cudzie", "Nulové", "Spoločné"}},
        {2, 2, {"", "Iný zoznam"}},
        {3, 2, {"", "Iný zoznam", "Nulové"}},
    };
    for (const auto& c : settings) {
        CPrintSettingBox box(*m_doc);
        // The filter has to be in place before Subclass, which fills the box with it.
        box.Table().m_strFilter = CPrintSettingBox::OwnerFilter(c.user, c.type);
        box.Subclass();
        EXPECT_EQ(Items(box), c.names) << c.user << "/" << c.type;
    }

    // The high byte of a medium's type is its kind and the low byte tells the media of a kind
    // apart: 513 is 0x201, an envelope; 258 and 257 are 0x102 and 0x101, label sheets.
    const long envelope =
        Insert("INSERT INTO PrintMedia (ID_User, Name, Type) VALUES (NULL, 'Obálka C5', 513)");
    const long sheet = Insert("INSERT INTO PrintMedia (ID_User, Name, Type) VALUES (0, 'Štítky A4', 258)");
    const long own = Insert("INSERT INTO PrintMedia (ID_User, Name, Type) VALUES (2, 'Moje štítky', 257)");
    Insert("INSERT INTO PrintMedia (ID_User, Name, Type) VALUES (3, 'Cudzia obálka', 513)");
    CPrintMediaBox media(*m_doc);
    media.Table().m_strFilter = CPrintMediaBox::OwnerFilter(2);
    // Set before Subclass, so that the fill can select this row; the current text below shows that
    // it did.
    media.m_nID = own;
    media.Subclass();
    EXPECT_EQ(Items(media), (QStringList{"Moje štítky", "Obálka C5", "Štítky A4"}));
    EXPECT_EQ(media.currentText(), QStringLiteral("Moje štítky"));
    const struct
    {
        // The expected kind is the type shifted right by 8: 513 gives 2, 258 and 257 give 1. The
        // id 9999 belongs to no row and comes last, so the selection left by the id before it must
        // not show through.
        long id, kind;
    } kinds[] = {{envelope, 2}, {sheet, 1}, {own, 1}, {9999, 0}};
    for (const auto& k : kinds) {
        media.SelectID(k.id);
        EXPECT_EQ(media.GetSelectedType() >> 8, k.kind) << k.id;
    }

    // A fill that fails leaves the box empty and says why.
    media.Table().m_strFilter = QStringLiteral("NoSuchColumn = 1");
    EXPECT_LT(media.Fill(), 0);
    // The three names of the earlier fill must be gone; left in place, they would look like the
    // result of the new filter.
    EXPECT_EQ(media.count(), 0);
    EXPECT_EQ(media.GetSelectedType(), 0);
}

namespace {

// Twelve different numbers, so that two members swapped on the way to the database or back show up
// in the comparison.
CLabelSheet SampleSheet()
{
    CLabelSheet s;
    s.nCountHorz = 3;
    s.nCountVert = 8;
    s.nInnerBottom = 11;
    s.nInnerLeft = 12;
    s.nInnerRight = 13;
    s.nInnerTop = 14;
    s.nLeftOffset = 15;
    s.nTopOffset = 16;
    s.nPitchHorz = 70;
    s.nPitchVert = 37;
    s.nWidth = 68;
    s.nHeight = 35;
    return s;
}

CEnvelopeSheet SampleEnvelope()
{
    CEnvelopeSheet e;
    // The address has CR LF line breaks and accented letters, and both must come back from the
    // database unchanged.
    e.strAddress = QStringLiteral("Advokátska kancelária\r\nHlavná 1\r\n040 01 Košice");
    e.nAddressTop = 55;
    e.nAddressLeft = 85;
    e.strFontName = QStringLiteral("Courier New");
    e.nFontSize = 100;
    e.nHeight = 114;
    e.nIdAddress = 0;
    e.nOrientation = 1;
    e.nRotation = -1;
    e.nLeftOffset = 3;
    e.nTopOffset = 4;
    e.nRetAddressLeft = 5;
    e.nRetAddressTop = 6;
    e.nReturnAddress = -1;
    e.nWidth = 162;
    return e;
}

// As tuples, the sheets can be compared by EXPECT_EQ without an operator of their own. A member
// added to the struct must be added here too, or the round trips no longer cover it.
auto Fields(const CLabelSheet& s)
{
    return std::make_tuple(s.nCountHorz, s.nCountVert, s.nInnerBottom, s.nInnerLeft, s.nInnerRight,
                           s.nInnerTop, s.nLeftOffset, s.nTopOffset, s.nPitchHorz, s.nPitchVert, s.nWidth,
                           s.nHeight);
}

auto Fields(const CEnvelopeSheet& e)
{
    return std::make_tuple(e.strAddress, e.nAddressTop, e.nAddressLeft, e.strFontName, e.nFontSize, e.nHeight,
                           e.nIdAddress, e.nOrientation, e.nRotation, e.nLeftOffset, e.nTopOffset,
                           e.nRetAddressLeft, e.nRetAddressTop, e.nReturnAddress, e.nWidth);
}

} // namespace

TEST_F(PrintSettings, ALabelSheetIsTwoRowsSharingOneId)
{
    CLabelSheetTable table;
    table.m_ID_User = 2;
    table.m_Name = QStringLiteral("Štítky 3 × 8");
    // The kind is combined with a low byte of 1, which makes the 257 (0x101) read back at the end.
    table.m_Type = 1 | PrintMediaKind::LabelSheet;
    table.m_Sheet = SampleSheet();
    ASSERT_EQ(table.InsertMedium(m_doc->m_session), S_OK) << table.InsertError().toStdString();
    const QVariant id = QVariant::fromValue<qlonglong>(table.m_ID);
    // The query below pins where each member is stored. PageLeftMargin and PageTopMargin take the
    // offsets (15, 16), Width and Height the inner left and top (12, 14), LeftMargin and TopMargin
    // the inner right and bottom (13, 11), RightMargin and BottomMargin the pitches (70, 37), and
    // PitchHorz and PitchVert the label's width and height (68, 35). Only the counts are in the
    // columns of their names.
    ASSERT_GT(table.m_ID, 0);

    // The columns hold what existing data files hold in them, whatever their names say.
    EXPECT_EQ(
        Column("SELECT PrintMedia.PageLeftMargin || ',' || PageTopMargin || ',' || Width || ',' || Height "
               "|| ',' || LeftMargin || ',' || TopMargin || ',' || RightMargin || ',' || BottomMargin || ',' "
               "|| PitchHorz || ',' || PitchVert || ',' || CountHorz || ',' || CountVert "
               "FROM PrintMedia JOIN Label ON Label.ID = PrintMedia.ID WHERE PrintMedia.ID = ?",
               {id}),
        QStringList{"15,16,12,14,13,11,70,37,68,35,3,8"});

    CLabelSheetTable read;
    // The id is qualified because PrintMedia and Label both have an ID column and the rowset reads
    // from both.
    read.m_strFilter = QStringLiteral("PrintMedia.ID = %1").arg(table.m_ID);
    ASSERT_EQ(read.Open(m_doc->m_session, m_doc->m_propsRowset), S_OK);
    ASSERT_EQ(read.MoveNext(), S_OK);
    EXPECT_EQ(Fields(read.m_Sheet), Fields(SampleSheet()));
    EXPECT_EQ(read.m_Name, QStringLiteral("Štítky 3 × 8"));
    EXPECT_EQ(read.m_Type, 257);
    EXPECT_EQ(read.m_ID_User, 2);
}

TEST_F(PrintSettings, AnEnvelopeIsTwoRowsSharingOneId)
{
    CEnvelopeTable table;
    table.m_Name = QStringLiteral("Obálka C5");
    // The low byte is 2 here, so the type read back is 512 + 2 = 514.
    table.m_Type = 2 | PrintMediaKind::Envelope;
    table.m_Sheet = SampleEnvelope();
    ASSERT_EQ(table.InsertMedium(m_doc->m_session), S_OK) << table.InsertError().toStdString();
    // The detail row must carry the id that InsertMedium left in m_ID; the join that reads the
    // medium back depends on it.
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM Envelope WHERE ID = ?", {QVariant::fromValue<qlonglong>(table.m_ID)}),
        1);

    CEnvelopeTable read;
    read.m_strFilter = QStringLiteral("Envelope.ID = %1").arg(table.m_ID);
    ASSERT_EQ(read.Open(m_doc->m_session, m_doc->m_propsRowset), S_OK);
    ASSERT_EQ(read.MoveNext(), S_OK);
    EXPECT_EQ(Fields(read.m_Sheet), Fields(SampleEnvelope()));
    EXPECT_EQ(read.m_Type, 514);
}

// A medium is one row in PrintMedia and one in its detail table. Only the detail inserts are made
// to fail, so a PrintMedia row would stay behind if InsertMedium did not undo it.
TEST_F(PrintSettings, AMediumWhoseDetailRowFailsLeavesNoRow)
{
    FailInsertsInto("Label", "disk plný");
    FailInsertsInto("Envelope", "disk plný");
    CLabelSheetTable sheet;
    sheet.m_Name = QStringLiteral("Štítky");
    sheet.m_Sheet = SampleSheet();
    EXPECT_LT(sheet.InsertMedium(m_doc->m_session), 0);
    // The trigger's own message has to reach the caller, who shows it to the user.
    EXPECT_TRUE(sheet.InsertError().contains("disk plný"));
    CEnvelopeTable envelope;
    envelope.m_Name = QStringLiteral("Obálka");
    envelope.m_Sheet = SampleEnvelope();
    EXPECT_LT(envelope.InsertMedium(m_doc->m_session), 0);
    // Counts cannot be negative, so a sum of 0 means that all three tables are empty.
    EXPECT_EQ(Scalar("SELECT (SELECT COUNT(*) FROM PrintMedia) + (SELECT COUNT(*) FROM Label) + "
                     "(SELECT COUNT(*) FROM Envelope)"),
              0);
}

TEST_F(PrintSettings, ColumnSettingsRefuseValuesOutOfRange)
{
    // The limits are tried from both sides: a length of 0 and of 30001 is refused and one of 30000
    // taken; an indent of -1 is refused while 0 and 30000 are taken. Text that is no number gets a
    // message of its own, not the one about the range.
    const struct
    {
        const char* length;
        const char* indent;
        const char* refusal; // empty: accepted
    } cases[] = {
        {"0", "0", "Vložte číslo od 1 do 30000"},
        {"10", "-1", "Vložte číslo od 0 do 30000"},
        {"30001", "0", "Vložte číslo od 1 do 30000"},
        {"dlhý", "0", "Zadajte celé číslo"},
        {"30000", "0", ""},
        {"1", "30000", ""},
    };
    for (const auto& c : cases) {
        CScriptedMessages msgs;
        CColumnSettingsDlg dlg;
        dlg.m_strDisplayName = QStringLiteral("Priezvisko");
        // A starting length that no case enters, so the lengths checked after an accept can only
        // have come from the edit field.
        dlg.m_nLength = 40;
        dlg.show();
        dlg.LengthEdit()->setText(QString::fromUtf8(c.length));
        dlg.IndentEdit()->setText(QString::fromUtf8(c.indent));
        // The answer is scripted before accept, because the message box opens inside that call.
        if (*c.refusal)
            msgs.Expect(QString::fromUtf8(c.refusal));
        dlg.accept();
        // After a refusal the dialog must stay open for a correction; only an accepted entry
        // closes it.
        EXPECT_EQ(dlg.isVisible(), *c.refusal != 0) << c.length << "/" << c.indent;
        if (!*c.refusal) {
            EXPECT_EQ(dlg.result(), mb::IDOK);
            // toShort is wide enough for the limit of 30000, since a short reaches 32767.
            EXPECT_EQ(dlg.m_nLength, QString::fromUtf8(c.length).toShort());
            EXPECT_EQ(dlg.m_nIndent, QString::fromUtf8(c.indent).toShort());
            EXPECT_EQ(dlg.m_strDisplayName, QStringLiteral("Priezvisko"));
        }
    }
}

TEST(PrintDialogs, SwitchesEnableTheirLinesAndTheChoicesComeBack)
{
    CColumnSettingsDlg column;
    column.show();
    // An indent applies only to a field that starts a new line, so its edit is locked until that
    // box is ticked.
    EXPECT_FALSE(column.IndentEdit()->isEnabled());
    column.NewLineCheck()->click();
    EXPECT_TRUE(column.IndentEdit()->isEnabled());

    CPrintHeaderDlg header;
    // Only the header is switched on before the dialog is shown, so its four controls start
    // enabled and the footer's four disabled.
    header.m_bHeader = 1;
    header.m_strHeader = QStringLiteral("Zoznam klientov");
    header.show();
    const char* headerControls[] = {"1010", "1007", "1030", "1034"};
    const char* footerControls[] = {"1014", "1018", "1039", "1044"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(header.findChild<QWidget*>(headerControls[i])->isEnabled()) << headerControls[i];
        EXPECT_FALSE(header.findChild<QWidget*>(footerControls[i])->isEnabled()) << footerControls[i];
    }
    // These clicks turn the header off and the footer on, which must swap the two groups of
    // controls.
    header.findChild<QCheckBox*>("1027")->click();
    header.findChild<QCheckBox*>("1024")->click();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(header.findChild<QWidget*>(headerControls[i])->isEnabled()) << headerControls[i];
        EXPECT_TRUE(header.findChild<QWidget*>(footerControls[i])->isEnabled()) << footerControls[i];
    }
    header.findChild<QLineEdit*>("1014")->setText(QStringLiteral("Strana"));
    header.findChild<QComboBox*>("1018")->setCurrentIndex(2);
    header.findChild<QCheckBox*>("1039")->click();
    header.accept();
    // The footer's members carry what was entered in its controls, and the header's alignment,
    // which was not touched, keeps its default of 1.
    EXPECT_EQ(header.m_bHeader, 0);
    EXPECT_EQ(header.m_bFooter, 1);
    EXPECT_EQ(header.m_strFooter, QStringLiteral("Strana"));
    EXPECT_EQ(header.m_nFooterAlign, 2);
    EXPECT_EQ(header.m_nHeaderAlign, 1);
    EXPECT_EQ(header.m_bFooterPage, 1);
    EXPECT_EQ(header.m_bFooterDate, 0);

    CMediumDlg medium;
    medium.show();
    // The button chosen at the start is not the one clicked next, so the 1 in m_nMedium has to
    // come from the click.
    EXPECT_TRUE(medium.findChild<QRadioButton*>("1241")->isChecked());
    medium.findChild<QRadioButton*>("1187")->click();
    medium.accept();
    EXPECT_EQ(medium.m_nMedium, 1);
}
