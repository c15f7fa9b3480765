#pragma once

class CSubsystemRegistry;

// The search dialogs of the expense and invoice lists.
void RegisterBilling(CSubsystemRegistry& reg);
