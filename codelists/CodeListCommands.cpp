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

void InstallCodeListCommands(CTessaroDoc& doc)
{
    // A command that arrives without the right does nothing.
    const auto enable = [&doc](CCmdUI& ui) { ui.Enable(CanEditCodeLists(doc)); };
    for (const PlainCodeListDef& def : PlainCodeLists()) {
        const PlainCodeListDef* list = &def;
        doc.OnCommand(def.nCommand, [&doc, list] {
            if (CanEditCodeLists(doc))
                RunPlainCodeList(doc, *list);
        });
        doc.OnUpdate(def.nCommand, enable);
    }
    for (const CodeListCommand& command : kCommands) {
        const auto run = command.run;
        doc.OnCommand(command.id, [&doc, run] {
            if (CanEditCodeLists(doc))
                run(doc);
        });
        doc.OnUpdate(command.id, enable);
    }
    // The templates come with their dialog, which the documents register.
    doc.OnCommand(kVzory, [&doc] {
        if (CanEditCodeLists(doc))
            OnCiselnikVzory(doc);
    });
    doc.OnUpdate(kVzory, [&doc](CCmdUI& ui) { ui.Enable(CanEditCodeLists(doc) && HasVzorDialog()); });
}
