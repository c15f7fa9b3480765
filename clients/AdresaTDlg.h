#pragma once
#include "core/BufferText.h"
#include "core/KontaktRow.h"
#include "frame/PageDlg.h"

#include <QString>
#include <tuple>
#include <utility>
#include <vector>

class CTelefonEmailPanel;
class CTessaroDoc;
class QLineEdit;

// The "Adresa" tab of the client and contact dialogs: the owner's postal
// address and web address, which the owner sets and reads back, and its
// phones and e-mail addresses, kept in memory until the owner saves.
class CAdresaTDlg : public CPageDlg
{
    Q_OBJECT
public:
    explicit CAdresaTDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    // CRecordPage
    long Load(const PageOwner& owner) override;
    long Save(const PageOwner& owner) override;
    void OnSaveCommitted() override;
    void ShowValues() override;
    void ReadControls() override;

    QString m_strUlica;
    QString m_strMesto;
    QString m_strPSC;
    QString m_strOkres;
    QString m_strStat;
    QString m_strWWW;

    // The address columns of the owner's row, for its dialog's row table (a
    // client's are as long as a contact person's), each with its edit.
    void AddFields(std::vector<RecordField>& fields)
    {
        const std::tuple<const char*, QString*, int> columns[] = {
            {"Ulica", &m_strUlica, 1072}, {"Mesto", &m_strMesto, 1074}, {"PSC", &m_strPSC, 1075},
            {"Okres", &m_strOkres, 1076}, {"Stat", &m_strStat, 1078},
        };
        for (const auto& [column, member, id] : columns)
            fields.push_back({.column = column,
                              .member = BufferTextRef(*member, kKontaktTable, column),
                              .control = Edit(id)});
        // Its edit's label is the "http://" before the address.
        fields.push_back({.column = "www",
                          .member = BufferTextRef(m_strWWW, kKontaktTable, "www"),
                          .caption = "Adresa WWW stránky"});
    }

    CTelefonEmailPanel* Panel() const { return m_panel; }
    QLineEdit* Edit(int id) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CTelefonEmailPanel* m_panel;
};
