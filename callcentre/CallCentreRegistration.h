#pragma once

class CSubsystemRegistry;

// The serial-port worker the document drives.
void RegisterCallCentre(CSubsystemRegistry& reg);
