/*
 * Passes the choice of a template file to the registered chooser, and checks a template file name,
 * warning the user when it is refused.
 */
#include "billing/TemplateFileChooser.h"

#include "core/ReportTemplate.h"
#include "core/SubsystemRegistry.h"
#include "platform/ui/MessageService.h"

std::optional<QString> ChooseTemplateFile(CTessaroDoc& doc, QWidget* parent)
{
    const auto* chooser = CSubsystemRegistry::Instance().Extension<TemplateFileChooser>();
    // A registered entry may still hold an empty function, and calling that would throw.
    if (!chooser || !chooser->choose)
        return std::nullopt;
    return chooser->choose(doc, parent);
}

bool AcceptTemplateName(QWidget* owner, const QString& file)
{
    if (IsPlainTemplateName(file))
        return true;
    Messages().Show(owner,
                    QStringLiteral("Vzor musí byť súbor priamo v priečinku Sablony:  \n%1  ").arg(file),
                    AppTitle(), mb::OK | mb::ICONWARNING);
    return false;
}
