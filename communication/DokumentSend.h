#pragma once

class CSubsystemRegistry;

// What the communication items do for the documents: the new communication
// item that carries documents (the document lists' popup and the document
// dialog's " Odoslať"), and the "Pošta " tab of the document dialog.
void RegisterDocumentSending(CSubsystemRegistry& reg);
