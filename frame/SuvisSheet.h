#pragma once
#include "core/TessaroDoc.h"
#include "platform/ui/Dialog.h"

#include <array>
#include <vector>

class CSuvisFilterEdit;
class CSuvisPage;
class QPushButton;
class QTabWidget;

// The link chooser: a sheet of CSuvisPage pages, one kind of record each,
// with a filter box that narrows the active page to the rows whose name
// starts with the typed text. OK leaves the chosen record and the records it
// is linked to in the six result IDs; "Pridaj" (when allowed and the client
// and contact dialogs are there) creates a client or contact and takes it.
class CSuvisSheet : public CDialog
{
    Q_OBJECT
public:
    CSuvisSheet(const QString& strCaption, bool bAllowAdd, QWidget* parent, int nStartPage);
    ~CSuvisSheet() override;

    // Adds a page (created with new; the sheet owns it) after the others.
    void AddPage(CSuvisPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CSuvisPage* GetPage(int n) const { return m_pages.at(static_cast<size_t>(n)); }
    CSuvisPage* GetActivePage() const { return m_pActivePage; }
    // Makes page n the active one, as a click on its tab does.
    void SetActivePage(int n);

    // The six result IDs in the order of the document's context (OwnerLinkIds).
    std::array<int, OwnerLinkIds::Count> ResultIds() const;

    int m_nActiveKind = 0;
    int m_nPartnerId = 0;
    int m_nKontaktId = 0;
    int m_nSpisId = 0;
    int m_nDokumentId = 0;
    int m_nDiarId = 0;
    int m_nPostaId = 0;
    bool m_bAllowAdd = false;
    CSuvisFilterEdit* m_wndFilter = nullptr;
    QPushButton* m_btnAdd = nullptr;

    void OnChangeFilter();
    void OnAdd();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnTabChanged(int index);
    void ActivatePage(CSuvisPage* page);

    QTabWidget* m_pTabs = nullptr;
    std::vector<CSuvisPage*> m_pages;
    CSuvisPage* m_pActivePage = nullptr;
    int m_nStartPage = 0;
};
