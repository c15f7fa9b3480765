// Every search dialog and the link chooser as they show: no Slovak caption is
// cut. With VESTORIA_SHOTS set to a folder, each window is also written there
// as a PNG for a look.
#include "billing/SeleFakturyDlg.h"
#include "billing/SeleVydavkyDlg.h"
#include "cases/SeleProjektDlg.h"
#include "clients/SeleKontaktDlg.h"
#include "clients/SelePartnerDlg.h"
#include "communication/SelePostaDlg.h"
#include "documents/SeleDokumentDlg.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "planning/SeleDiarDlg.h"
#include "tests/frame/search/SearchFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>

namespace {

using SearchLook = SearchFixture;

// The texts of a window that do not fit their widgets.
QStringList CutTexts(QWidget* window)
{
    QStringList cut;
    for (auto* label : window->findChildren<QLabel*>())
        if (label->isVisible() && label->width() < label->sizeHint().width())
            cut << label->text();
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        // A push button needs its text and a little room; a check box its whole hint.
        const int needed = qobject_cast<QPushButton*>(button)
                               ? button->fontMetrics().horizontalAdvance(button->text()) + 8
                               : button->sizeHint().width();
        if (button->width() < needed)
            cut << button->text();
    }
    for (auto* group : window->findChildren<QGroupBox*>()) {
        if (group->title().isEmpty())
            continue;
        const int title = group->fontMetrics().horizontalAdvance(group->title()) + 16;
        if (group->width() < title)
            cut << group->title();
    }
    for (auto* combo : window->findChildren<QComboBox*>()) {
        // Every item of a list fits the field that shows the chosen one.
        if (!combo->isVisible())
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const int field =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        for (int i = 0; i < combo->count(); ++i)
            if (field < combo->fontMetrics().horizontalAdvance(combo->itemText(i)))
                cut << combo->itemText(i);
    }
    return cut;
}

void Look(QWidget* window, const QString& name)
{
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(CutTexts(window), QStringList()) << name.toStdString();
    const QString folder = qEnvironmentVariable("VESTORIA_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    window->hide();
}

TEST_F(SearchLook, CaptionsFit)
{
    {
        CSelePartnerDlg dlg;
        Look(&dlg, "SelePartnerDlg");
    }
    {
        CSeleKontaktDlg dlg;
        Look(&dlg, "SeleKontaktDlg");
    }
    {
        CSeleProjektDlg dlg;
        Look(&dlg, "SeleProjektDlg");
    }
    {
        CSeleDokumentDlg dlg;
        Look(&dlg, "SeleDokumentDlg");
    }
    {
        CSeleDiarDlg dlg;
        Look(&dlg, "SeleDiarDlg");
    }
    {
        CSelePostaDlg dlg;
        Look(&dlg, "SelePostaDlg");
    }
    {
        CSeleVydavkyDlg dlg;
        Look(&dlg, "SeleVydavkyDlg");
    }
    {
        CSeleFakturyDlg dlg;
        Look(&dlg, "SeleFakturyDlg");
    }
    {
        // The chooser of the search dialogs: client, contact and case-file pages.
        CSuvisSheet sheet("Výber súvisu", false, nullptr, 0);
        const unsigned captions[] = {258, 260, 259};
        for (int kind = 0; kind < 3; ++kind) {
            auto* page = new CSuvisPage(captions[kind]);
            page->m_nKind = kind;
            sheet.AddPage(page);
        }
        Look(&sheet, "SuvisSheet");
    }
    {
        CSuvisSheet sheet("Výber súvisu", false, nullptr, 0);
        const unsigned captions[] = {258, 260, 259, 132, 133, 135};
        for (int kind = 0; kind < 6; ++kind) {
            auto* page = new CSuvisPage(captions[kind]);
            page->m_nKind = kind;
            sheet.AddPage(page);
        }
        Look(&sheet, "SuvisSheetAll");
        sheet.show();
        sheet.SetActivePage(2);
        Look(&sheet, "SuvisSheetSpis");
    }
}

} // namespace
