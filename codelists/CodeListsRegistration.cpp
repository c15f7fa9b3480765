/*
 * Hands the code-list command installer to the registry for document commands.
 */
#include "codelists/CodeListsRegistration.h"

#include "codelists/CodeListCommands.h"
#include "core/SubsystemRegistry.h"

void RegisterCodeLists(CSubsystemRegistry& reg)
{
    reg.RegisterDocumentCommands(&InstallCodeListCommands);
}
