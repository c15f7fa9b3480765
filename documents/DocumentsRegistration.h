#pragma once

class CSubsystemRegistry;

// The search dialog of the document list.
void RegisterDocuments(CSubsystemRegistry& reg);
