#pragma once
// What a record dialog (client, contact, case file, and the later subsystems'
// dialogs) asks of the pages on its tabs. A page keeps its rows in memory
// between the owner's loads and saves; the owner drives every step.
//
// The owner's save, in order:
//   1. ReadControls() on every page (a Qt page is still alive: nothing is
//      read back by destroying it); a check that fails stops the save;
//   2. inside one transaction (CTransaction) its own row, then Save() of each
//      page; any failure rolls the whole save back and the pages' rows stay
//      as they were, so the same save can be repeated;
//   3. after the commit, OnSaveCommitted() on every page: the rows written
//      become stored rows, so a later save does not write them again.

class QWidget;

// Whose rows a page holds.
enum class PageOwnerKind : int
{
    Partner = 1,        // a client (Subjekt 1)
    Kontakt = 2,        // a contact person's own rows (Subjekt 2)
    KontaktPartner = 3, // a contact person's rows at the employer (Subjekt 3)
    Spis = 4,           // a case file
};

struct PageOwner
{
    PageOwnerKind kind = PageOwnerKind::Partner;
    long nID = 0;
};

class CRecordPage
{
public:
    virtual ~CRecordPage() = default;

    // Replaces the rows in memory with the owner's stored rows; does not touch
    // the controls. 0, or the failure's code (already reported; the rows in
    // memory stay as they were).
    virtual long Load(const PageOwner& owner);
    // Writes the changes of the rows in memory for the owner, inside the
    // owner's transaction; changes nothing in memory. 0, or the failure's code
    // (already reported): the owner then rolls its whole save back.
    virtual long Save(const PageOwner& owner);
    // The rows written by the last Save are stored now (the owner committed).
    virtual void OnSaveCommitted() {}

    // The owner's values again after a load (a walk to another record).
    virtual void ShowValues() {}
    // The controls into the page's members, before the owner saves; false
    // after a check that failed (it has told the user why): the owner writes
    // nothing and shows FailedControl().
    virtual bool ReadControls() { return true; }
    // The control whose check failed the last ReadControls; null: none known.
    virtual QWidget* FailedControl() const { return nullptr; }

    // The list has no row: the owner disables its change and delete buttons.
    virtual bool IsEmpty() const { return true; }
    // The owner's "&Nový...", change and "&Vymazať" buttons on this page's tab.
    virtual void OnNew() {}
    virtual void OnChange() {}
    virtual void OnDelete() {}
};

inline long CRecordPage::Load(const PageOwner&)
{
    return 0;
}

inline long CRecordPage::Save(const PageOwner&)
{
    return 0;
}
