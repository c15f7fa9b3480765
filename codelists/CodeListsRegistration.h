#pragma once

class CSubsystemRegistry;

// The code-list commands of the settings menu.
void RegisterCodeLists(CSubsystemRegistry& reg);
