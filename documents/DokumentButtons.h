#pragma once
#include "documents/DokumentMailing.h"
#include "documents/DokumentRecord.h"
#include "frame/OwnerSwitch.h"

#include <QString>
#include <vector>

class CRecordDlg;
class QComboBox;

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
