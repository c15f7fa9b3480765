#pragma once

class CSubsystemRegistry;

// The serial-port worker the document drives, the caller-id handler and the
// call-centre commands.
void RegisterCallCentre(CSubsystemRegistry& reg);
