#pragma once
// Qt's own dialogs and buttons (printing, page setup, preview, file choosers,
// the standard buttons of a message box) speak Slovak like the rest of the
// program, as far as the system has Qt's translations.
class QTranslator;

// Installs Qt's Slovak translations into the application; the translator,
// owned by the application, or nullptr when the system has none.
QTranslator* InstallQtTranslations();
