#pragma once
#include "cases/SpisDetailPage.h"

#include <array>

class COdmena2Page;
class CSpisyTrestneTable;
class CTessaroDoc;
class QRadioButton;

// The detail of a criminal case (template 288, Spisy_trestne): police,
// prosecutor and three courts, custody dates, and whether the defence is
// appointed ("UST") or by power of attorney ("PM"), which proposes the
// matching overhead fee of the case.
class CSpisTrestnaPage : public CSpisDetailPage
{
    Q_OBJECT
public:
    CSpisTrestnaPage(CTessaroDoc& doc, COdmena2Page& fees, QWidget* parent = nullptr);

    // The detail row into the fields and back (NULL rules of the row).
    void LoadRow(const CSpisyTrestneTable& row);
    void WriteRow(CSpisyTrestneTable& row) const;
    // The detail row's columns over the fields and pickers.
    RecordRow Row();

    void OnUstPm();

    std::array<QString, 4> m_strCK;
    QString m_strE, m_strPolicia, m_strProkuratura, m_strText;
    std::array<QString, 3> m_strSud;
    int m_nUstPm = 0; // 0 "UST", 1 "PM"

    QRadioButton* UstPmButton(int index) const { return index == 0 ? m_radioUst : m_radioPm; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CTessaroDoc& m_doc;
    COdmena2Page& m_fees;
    QRadioButton* m_radioUst;
    QRadioButton* m_radioPm;
};
