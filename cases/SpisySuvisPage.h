#pragma once
#include "core/DbQuery.h"
#include "frame/ListPageDlg.h"
#include "platform/db/AccessorRecord.h"
#include "platform/ui/Dialog.h"

#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;

// One link of Spisy_suvis with the linked case's number, subject and agenda.
class CSpisySuvisAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    long m_ID_Spis2 = 0;
    QString m_Prefix;
    long m_Cislo = 0;
    QString m_Postfix;
    short m_Rok = 0;
    QString m_DruhNazov;
    double m_Prevzate = 0;
    double m_Ukoncene = 0;
    QString m_Znacka;
    QString m_Vec;

    enum Col
    {
        colID,
        colID_Spis2,
        colPrefix,
        colCislo,
        colPostfix,
        colRok,
        colDruhNazov,
        colPrevzate,
        colUkoncene,
        colZnacka,
        colVec
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CSpisySuvisQuery : public CDbQuery<CSpisySuvisAccessor>
{
public:
    CSpisySuvisQuery();
};

// "Súvis": the number and year of the case to link.
class CSpisCisloDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CSpisCisloDlg(QWidget* parent = nullptr);
    ~CSpisCisloDlg() override;

    QString m_strCislo, m_strRok;
    // Run by OK with the trimmed texts; false keeps the dialog open with them.
    std::function<bool(const QString& cislo, const QString& rok)> m_write;
    QLineEdit* CisloEdit() const { return m_editCislo; }
    QLineEdit* RokEdit() const { return m_editRok; }
    QPushButton* OkButton() const { return m_pOk; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnTextChange();

    QLineEdit* m_editCislo;
    QLineEdit* m_editRok;
    QPushButton* m_pOk;
};

// The "Súvis " tab of the case dialog: the case files linked to this one. A
// link is two mirrored rows, written at once; a delete removes this case's
// direction only.
class CSpisySuvisPage : public CListPageDlg
{
    Q_OBJECT
public:
    explicit CSpisySuvisPage(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CSpisySuvisPage() override;

    void OnNew() override;
    void OnChange() override;
    void OnDelete() override;
    void OnSearch() override {}

    // Links the case of `cislo`/`rok` in both directions, both rows in one
    // transaction; another workstation's write is asked about again. False
    // when there is none (told) or the link was finally not written (told).
    bool LinkCase(const QString& cislo, const QString& rok);

protected:
    std::span<const ListPageColumn> Columns() const override;
    CRowset& Query() override { return m_query; }
    void OpenQuery() override;
    QString CellText(int column) override;

private:
    bool MayWrite() const;

    CSpisySuvisQuery m_query;
};
