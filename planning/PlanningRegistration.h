#pragma once

class CSubsystemRegistry;

// The search dialog of the planning lists and the reminder worker.
void RegisterPlanning(CSubsystemRegistry& reg);
