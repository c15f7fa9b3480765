#pragma once

class CSubsystemRegistry;

// The start page and the column choosers of the lists.
void RegisterFrame(CSubsystemRegistry& reg);
