#include "codelists/CodeListCommands.h"

#include "codelists/PlainCodeLists.h"
#include "core/TessaroDoc.h"

namespace {

// The commands that are not plain lists, with what they run.
struct CodeListCommand
{
    unsigned id;
    void (*run)(CTessaroDoc& doc);
};

const CodeListCommand kCommands[] = {
    {32797, &OnCiselnikBanky},
    {222, &OnCiselnikDph},
    {32809, &OnCiselnikDruhyKomunikacie},
    {32794, &OnCiselnikSanony},
    {32827, &OnCiselnikKategorie},
    {32795, &OnCiselnikEditory},
    {32826, &OnCiselnikTypyUdalosti},
    {32830, [](CTessaroDoc& doc) { OnRezia(doc, 1); }},
    {32831, [](CTessaroDoc& doc) { OnRezia(doc, 2); }},
    {32832, [](CTessaroDoc& doc) { OnRezia(doc, 3); }},
    {32833, [](CTessaroDoc& doc) { OnRezia(doc, 4); }},
};

constexpr unsigned kVzory = 32796;

// Every code list is open to the users whose group may view the code lists.
bool CanEditCodeLists(const CTessaroDoc& doc)
{
    return doc.m_session.IsOpen() && doc.HasRight(RightsArea::Ciselnik, AccessRight::View);
}

} // namespace

void CTessaroDoc::RegisterCodeListCommands()
{
    // A command that arrives without the right does nothing.
    const auto enable = [this](CCmdUI& ui) { ui.Enable(CanEditCodeLists(*this)); };
    for (const PlainCodeListDef& def : PlainCodeLists()) {
        const PlainCodeListDef* list = &def;
        OnCommand(def.nCommand, [this, list] {
            if (CanEditCodeLists(*this))
                RunPlainCodeList(*this, *list);
        });
        OnUpdate(def.nCommand, enable);
    }
    for (const CodeListCommand& command : kCommands) {
        const auto run = command.run;
        OnCommand(command.id, [this, run] {
            if (CanEditCodeLists(*this))
                run(*this);
        });
        OnUpdate(command.id, enable);
    }
    // The templates come with their dialog, which the documents register.
    OnCommand(kVzory, [this] {
        if (CanEditCodeLists(*this))
            OnCiselnikVzory(*this);
    });
    OnUpdate(kVzory, [this](CCmdUI& ui) { ui.Enable(CanEditCodeLists(*this) && HasVzorDialog()); });
}
