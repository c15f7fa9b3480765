#pragma once
// The print dialog of the lists that print their records: the printer and
// copies, the text font, a named print setting, header and footer, margins
// and, for the client and contact lists, label sheets and envelopes.
#include "platform/print/AppPrinter.h"
#include "platform/ui/Dialog.h"
#include "printing/PrintHeaderDlg.h"
#include "printing/PrintSettingBox.h"
#include "printing/PrintTables.h"

#include <QFont>
#include <QList>
#include <QVariant>
#include <functional>

class CTessaroDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The print dialog's flags, as the list printing passes them.
namespace PrintDlgFlags {
enum : unsigned
{
    NoSelection = 0x4,
    NoPageNums = 0x8,
    UseDevModeCopiesAndCollate = 0x40000,
    HidePrintToFile = 0x100000
};
} // namespace PrintDlgFlags

class CPartnerPrintDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int kPreviewButton = 1009;

    // `printSetupOnly`: the printer part alone, without the print choices.
    CPartnerPrintDlg(CTessaroDoc& doc, bool printSetupOnly, unsigned flags, QWidget* parent = nullptr);
    ~CPartnerPrintDlg() override;

    int m_bUseMedia = 0;
    bool m_bEnvelope = false;
    bool m_bSharedMedium = false;
    bool m_bMediaAllowed = false;
    long m_nSettingOptions = 0;
    CPrintSettingTable m_tblSetting;
    CPrintSettingBox m_boxSetting;
    CPrintMediaBox m_boxMedium;
    int m_nFontSize = 100; // tenths of a point
    QString m_strFontName = QStringLiteral("Courier New");
    QFont m_logFont; // the print font: the face at the size above
    CPrintHeaderDlg m_dlgHeader;
    CTessaroDoc* m_pDoc = nullptr;
    long m_nSettingID = 0;
    long m_nMediumID = 0;
    int m_nEndButton = 1; // kPreviewButton when left by "Ukážka..."
    CDevMode m_devMode;   // this dialog's copy of the printer settings
    CLabelSheetTable m_tblLabel;
    CEnvelopeSheet m_envelope;

    long ListType() const { return m_nListType; }
    QLabel* FontSample() const { return m_staticFont; }

    void LoadLastSetting();
    void LoadLastMedium();
    void UpdateFontSample();
    void LoadSetting();
    // Records the current setting as the user's last one, writing the dialog's
    // font, header and footer into it first when `write`; a shared setting is
    // not written but copied, fields and all, into the user's own one of its
    // name, which becomes the current one. False after an error (shown; the
    // dialog keeps its former values).
    bool SaveSetting(bool write);
    bool SaveMedium(bool write, const QString& name);

    void OnFont();
    void OnHeaders();
    void OnPreview();
    void OnMargins();
    void OnProperties();
    void OnNewSetting();
    void OnChangeSetting();
    void OnDeleteSetting();
    void OnSelectSetting();
    void OnUseMedia();
    void OnSelectMedium();
    void OnNewLabels();
    void OnNewEnvelope();
    void OnChangeMedium();
    void OnDeleteMedium();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What an operation that fails gives back.
    struct State
    {
        long nSettingID, nMediumID, nSettingBoxID, nMediumBoxID;
        bool bEnvelope, bShared;
        QString strSettingName;
        CLabelSheet label;
        QString strLabelName;
        CEnvelopeSheet envelope;
    };
    State TakeState() const;
    void RestoreState(const State& state);
    // Runs `body` (its writes in a transaction of its own); a database error
    // is shown with the error icon and the dialog's former values come back.
    bool Write(const std::function<void()>& body);
    // The user's last setting (list type) or medium (list type + 768) row.
    void RecordLast(long typ, long id);
    void TakeSettingRow();
    // The user's own setting of this name and list type; 0 none.
    long OwnSettingNamed(const QString& name) const;
    // Writes the dialog's setting into row `id`, or a new row when 0; its ID.
    long WriteSettingRow(long id, const QString& name);
    // The fields of setting `fromId` become those of `toId`.
    void CopyFieldSettings(long fromId, long toId);
    // The font, header and footer as a setting row stores them: FontName,
    // FontSize, Header, HeaderText, Footer, FooterText.
    QList<QVariant> LookValues() const;
    // True while the current setting is one the office shares and the dialog
    // still shows it as taken: an OK then has nothing of the user's to write.
    bool SharedSettingUnchanged() const;
    void ApplyDevMode();
    void EnableSettingButtons(bool on);
    void EnableMediaControls();
    // A new entry's name in a box: an existing one is overwritten only when
    // the user says so (then it is selected), else the selection becomes -1.
    bool ChooseNewTarget(CIdComboBox& box, const QString& name);
    // A renamed entry: onto another existing name only when the user says so.
    bool ChooseRenameTarget(CIdComboBox& box, int remembered, const QString& name);
    void NewMedium(bool envelope);
    // The page setup of an envelope or a label sheet on the current printer
    // setup, started from the medium's own layout when `currentName` names it
    // (a new one otherwise). On OK the layout, printer setup and `name` are
    // taken; false when cancelled.
    bool RunMediumSetup(bool envelope, const QString* currentName, QString& name);
    // Statement 255 for a table of ours and a row's ID (both from the program, never typed).
    static QString DeleteRowStatement(const char* table, long id);
    // A failed open raises, so the write around it is undone.
    static void CheckOpen(long hr, const QString& error);
    void UpdateMediumRows(long id, const QString& name);

    long m_nListType = 0;
    long m_nUserID = 0;
    bool m_bPrintSetupOnly = false;
    unsigned m_nFlags = 0;
    QString m_strPrinter;
    bool m_bSharedSetting = false; // the current setting's row has ID_User 0 or NULL
    QList<QVariant> m_takenLook;   // LookValues() as the current setting's row gave them

    QComboBox* m_boxPrinter = nullptr;
    QSpinBox* m_editCopies = nullptr;
    QCheckBox* m_checkCollate = nullptr;
    QLabel* m_staticFont = nullptr;
    QCheckBox* m_checkMedia = nullptr;
    QPushButton* m_btnChangeSetting = nullptr;
    QPushButton* m_btnDeleteSetting = nullptr;
    QPushButton* m_btnNewLabels = nullptr;
    QPushButton* m_btnNewEnvelope = nullptr;
    QPushButton* m_btnChangeMedium = nullptr;
    QPushButton* m_btnDeleteMedium = nullptr;
    QPushButton* m_btnMargins = nullptr;
};
