#pragma once

class CSubsystemRegistry;

// The search dialogs of the client and contact lists.
void RegisterClients(CSubsystemRegistry& reg);
