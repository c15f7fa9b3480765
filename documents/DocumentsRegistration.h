#pragma once

class CSubsystemRegistry;

// The search dialog of the document list and the templates dialog of the
// code lists.
void RegisterDocuments(CSubsystemRegistry& reg);
