#pragma once
#include "documents/DokumentMailing.h"
#include "documents/DokumentRecord.h"

#include <QString>
#include <vector>

class CRecordDlg;
class CTessaroDoc;
class QComboBox;
class QLayout;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

// A push button of a dialog's own row that Enter does not press.
QPushButton* NewDialogButton(int id, const QString& text, QWidget* parent);

// A button with a down arrow beside it, and the menu the arrow opens under
// the pair. The buttons are children of `parent`; the menu is made later.
struct ArrowMenuButton
{
    ArrowMenuButton(int buttonId, int arrowId, const QString& text, QWidget* parent);

    QPushButton* button;
    QToolButton* arrow;
    QMenu* menu = nullptr;

    // The pair side by side without a gap.
    QLayout* NewLayout() const;
    void SetEnabled(bool on) const;
    // The menu under the pair, its right edge on the arrow's; nothing while
    // `enabled` is off.
    void Popup(const QWidget* enabled) const;
};

// " Prepni" (frame/OwnerSwitch.h): opens the first owner of the context the
// user may view, or from its menu any of them; off for a new record and
// once the record is reassigned.
class COwnerSwitchButton
{
public:
    COwnerSwitchButton(QWidget* owner, CTessaroDoc& doc);
    // Captions the button and builds the menu for a stored record.
    void Setup();
    void TurnOff();

    ArrowMenuButton pair;

private:
    QWidget* m_pOwner;
    CTessaroDoc& m_doc;
    int m_nType = 0;
    bool m_bOff = false;
};

// " Odoslať" of the document dialog `host`: a menu of the sent
// communication kinds; a kind chosen opens a new communication item that
// carries the stored document (its `values` and author as `autor` shows
// him), and after its save the page of tab `postaTab` lists it.
class CDokumentSendMenu
{
public:
    CDokumentSendMenu(CRecordDlg& host, int postaTab, const DokumentValues& values, const QComboBox* autor);
    // Reads the kinds; the button is on when there is a kind and the
    // communication dialog to send with.
    void Build();
    // The menu command `id` (kFirstKindCommand + the kind's index).
    void Run(int id);

    ArrowMenuButton pair;

private:
    CRecordDlg& m_host;
    int m_nPostaTab;
    const DokumentValues& m_values;
    const QComboBox* m_pAutor;
    std::vector<DocumentKindEntry> m_kinds;
};
