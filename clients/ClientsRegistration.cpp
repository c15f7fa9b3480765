#include "clients/ClientsRegistration.h"

#include "clients/CaseClients.h"
#include "clients/KontaktBar.h"
#include "clients/KontaktDlg.h"
#include "clients/KontaktView.h"
#include "codelists/PartnerBar.h"
#include "clients/PartnerDlg.h"
#include "clients/PartnerView.h"
#include "clients/SeleKontaktDlg.h"
#include "clients/SelePartnerDlg.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "frame/CascadeDeleter.h"

namespace {

// The record dialogs of the two lists. A new record's ID goes to the list
// with the hint, which selects its row.
template <class TDlg, int Context, CaseClientKind Kind> struct ClientRecord
{
    static long New(CTessaroDoc& doc, int)
    {
        TDlg dlg(doc);
        return dlg.RunNew() ? dlg.RecordId() : 0;
    }

    static std::optional<CUpdateHint> Show(CTessaroDoc& doc, IRecordListView& view)
    {
        TDlg dlg(doc);
        return ShowListRecord(dlg, view);
    }

    class Deleter : public CCascadeDeleter
    {
    public:
        explicit Deleter(CTessaroDoc& doc) : CCascadeDeleter(doc, TDlg::Cascade()), m_dlg(doc), m_doc(doc) {}
        // One refusal for the whole selection, before any of it is deleted.
        bool MayDelete(const std::vector<long>& ids) override
        {
            return MayDeleteCaseClients(m_doc.m_session, Kind, ids);
        }

    private:
        TDlg m_dlg; // holds the document's context while the records go
        CTessaroDoc& m_doc;
    };

    static RecordHandlers Handlers()
    {
        RecordHandlers h;
        h.newRecord = &New;
        h.showRecord = &Show;
        h.makeDeleter = [](CTessaroDoc& doc) -> std::unique_ptr<IRecordDeleter> {
            return std::make_unique<Deleter>(doc);
        };
        h.deleteContext = Context;
        return h;
    }

    // "Pridaj" of the link chooser: the IDs as the dialog left them.
    static bool NewFromChooser(CTessaroDoc& doc, long& partnerId, long& kontaktId)
    {
        TDlg dlg(doc);
        if (!dlg.RunNew())
            return false;
        partnerId = doc.m_Context[OwnerLinkIds::CurrentPartnerId];
        kontaktId = doc.m_Context[OwnerLinkIds::CurrentKontaktId];
        return true;
    }

    static void Open(CTessaroDoc& doc, long id) { TDlg(doc).RunById(id); }
};

using PartnerRecord = ClientRecord<CPartnerDlg, OwnerLinkIds::CurrentPartnerId, CaseClientKind::Partner>;
using KontaktRecord = ClientRecord<CKontaktDlg, OwnerLinkIds::CurrentKontaktId, CaseClientKind::Kontakt>;

} // namespace

void RegisterClients(CSubsystemRegistry& reg)
{
    reg.RegisterRecordHandlers(ViewKind::Partner, ViewKind::Partner, PartnerRecord::Handlers());
    reg.RegisterRecordHandlers(ViewKind::Kontakt, ViewKind::Kontakt, KontaktRecord::Handlers());
    // Clients and contact persons whose new dialogs never ended.
    // One that a case file names stays as an ordinary record.
    struct Abandoned
    {
        const char* table;
        const DeleteCascade& (*cascade)();
        CaseClientKind kind;
    };
    for (const Abandoned& a : {Abandoned{"Partner", &CPartnerDlg::Cascade, CaseClientKind::Partner},
                               Abandoned{"Kontakt", &CKontaktDlg::Cascade, CaseClientKind::Kontakt}})
        reg.RegisterNewRowRemover(QString::fromLatin1(a.table), [a](CTessaroDoc& doc, long id) {
            return KeepAbandonedCaseClient(doc.m_session, a.kind, id) ||
                   RunDeleteCascade(doc.m_session, &doc.m_propsRowset, a.cascade(), id);
        });
    reg.RegisterOpenRecord(1, &PartnerRecord::Open);
    reg.RegisterOpenRecord(2, &KontaktRecord::Open);
    reg.RegisterNewPartnerFromChooser(&PartnerRecord::NewFromChooser);
    reg.RegisterNewKontaktFromChooser(&KontaktRecord::NewFromChooser);

    reg.RegisterSearchDialog(ViewKind::Partner, ViewKind::Partner, &RunSearchDialog<CSelePartnerDlg>);
    reg.RegisterSearchDialog(ViewKind::Kontakt, ViewKind::Kontakt, &RunSearchDialog<CSeleKontaktDlg>);

    // The main window builds the client list before the login; the views read
    // nothing before their initial update.
    reg.RegisterView(ViewKind::Partner, ViewKind::Partner,
                     {QStringLiteral("CPartnerView"), [](QWidget* parent, CTessaroDoc& doc, int) -> QWidget* {
                          return new CPartnerView(doc, parent);
                      }});
    reg.RegisterView(ViewKind::Kontakt, ViewKind::Kontakt,
                     {QStringLiteral("CKontaktView"), [](QWidget* parent, CTessaroDoc& doc, int) -> QWidget* {
                          return new CKontaktView(doc, parent);
                      }});
    reg.RegisterFilterBar(
        FrameBar::PartnerBar,
        {[](QWidget* parent, CTessaroDoc& doc) -> QWidget* { return new CPartnerBar(doc, parent); },
         [](QWidget* bar) { static_cast<CPartnerBar*>(bar)->Refill(); }});
    reg.RegisterFilterBar(FrameBar::KontaktBar, {[](QWidget* parent, CTessaroDoc& doc) -> QWidget* {
                                                     return new CKontaktBar(doc, parent);
                                                 },
                                                 nullptr});
}
