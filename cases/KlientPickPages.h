#pragma once
// The two lists of the client finder: client subjects and contact persons,
// found by the beginning of their name.
#include "core/queries/KontaktPickQuery.h"
#include "core/queries/PartnerPickQuery.h"
#include "frame/ListPageDlg.h"

#include <QString>

class CKlientPickPage : public CListPageDlg
{
    Q_OBJECT
public:
    CKlientPickPage(CTessaroDoc& doc, const char* source, QWidget* parent);

    // The rows whose name begins with `text` (all for an empty text).
    void Requery(const QString& text);
    // The selected row's ID, 0 for none.
    long GetSelectedID();
    // A new person of the page's kind; its name, or an empty text when cancelled.
    virtual QString OnNewRecord() = 0;
    // Selects the first row whose first column begins with `name`.
    void SelectByName(const QString& name);

    // Enter and a double click confirm the finder.
    void OnChange() override;
    void OnSearch() override {}

signals:
    void confirmed();

protected:
    void OpenQuery() override;
    // The name column the search compares and the order of the rows.
    virtual const char* NameColumn() const = 0;
    virtual const char* OrderBy() const = 0;
    virtual long RowId() = 0;
    // Opens the page's query with this condition and order; raises CAppError.
    virtual void OpenWith(const QString& where, const QList<QVariant>& params) = 0;

    QString m_strSearch;

private:
    const char* m_source;
};

// "Klienti/Subjekty ": one row per client subject.
class CKlientFopoPage : public CKlientPickPage
{
    Q_OBJECT
public:
    explicit CKlientFopoPage(CTessaroDoc& doc, QWidget* parent = nullptr);
    QString OnNewRecord() override;

protected:
    std::span<const ListPageColumn> Columns() const override;
    CRowset& Query() override { return m_query; }
    QString CellText(int column) override;
    const char* NameColumn() const override { return "Partner.Nazov"; }
    const char* OrderBy() const override { return "First(Partner.Nazov), First(Forma.Nazov)"; }
    long RowId() override { return m_query.m_ID; }
    void OpenWith(const QString& where, const QList<QVariant>& params) override;

private:
    CPartnerPickQuery m_query;
};

// "Kontakty/Klienti občania ": the contact persons.
class CKlientObcanPage : public CKlientPickPage
{
    Q_OBJECT
public:
    explicit CKlientObcanPage(CTessaroDoc& doc, QWidget* parent = nullptr);
    QString OnNewRecord() override;

protected:
    std::span<const ListPageColumn> Columns() const override;
    CRowset& Query() override { return m_query; }
    QString CellText(int column) override;
    const char* NameColumn() const override { return "Kontakt.Priezvisko"; }
    const char* OrderBy() const override { return "Kontakt.Priezvisko"; }
    long RowId() override { return m_query.m_ID; }
    void OpenWith(const QString& where, const QList<QVariant>& params) override;

private:
    CKontaktPickQuery m_query;
};
