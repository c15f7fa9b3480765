#pragma once

class CSubsystemRegistry;

// The search dialog of the case lists.
void RegisterCases(CSubsystemRegistry& reg);
