#pragma once

class CSubsystemRegistry;

// The print-job dialog of the lists' reports and the case report engine.
void RegisterPrinting(CSubsystemRegistry& reg);
