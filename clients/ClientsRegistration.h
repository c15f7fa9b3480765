#pragma once

class CSubsystemRegistry;

// The client and contact lists with their filter bars and search dialogs.
void RegisterClients(CSubsystemRegistry& reg);
