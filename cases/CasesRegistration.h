#pragma once

class CSubsystemRegistry;

// The case lists with their filter bar and search dialog.
void RegisterCases(CSubsystemRegistry& reg);
