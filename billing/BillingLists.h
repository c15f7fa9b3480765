#pragma once

class CSubsystemRegistry;

// The expense list (view kind 12) and the invoice lists (13 to 16): their
// views, filter bars and record commands.
void RegisterBillingLists(CSubsystemRegistry& reg);
