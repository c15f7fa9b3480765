#pragma once

class CSubsystemRegistry;

// The search dialog of the communication list.
void RegisterCommunication(CSubsystemRegistry& reg);
