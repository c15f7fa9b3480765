#pragma once
#include <QString>

#include <functional>
#include <optional>

class CTessaroDoc;
class QWidget;

// The chooser of a template file in the office's Sablony/, provided by the
// printing folder through the registry: the chosen plain file name (empty
// when none was selected), nothing when cancelled.
struct TemplateFileChooser
{
    std::function<std::optional<QString>(CTessaroDoc& doc, QWidget* parent)> choose;
};

// Runs the registered chooser; nothing when cancelled or when none is registered.
std::optional<QString> ChooseTemplateFile(CTessaroDoc& doc, QWidget* parent);

// Whether a template file name may be saved: a plain file name inside
// Sablony/, never a path out of it. Otherwise says so and returns false.
bool AcceptTemplateName(QWidget* owner, const QString& file);
