#pragma once
#include "core/TessaroDoc.h"
#include "frame/SuvisPage.h"

#include <array>
#include <vector>
#include <optional>

class QString;
class QWidget;

// The chosen owners in the order of the document's context (OwnerLinkIds).
using OwnerChoice = std::array<int, OwnerLinkIds::Count>;

// "&Preradiť" and its kin: the link chooser titled `caption` with one page
// per kind of owner, in the order given. The chosen record's owners, or
// nothing when the user cancels.
std::optional<OwnerChoice> ChooseOwners(QWidget* parent, const QString& caption,
                                        const std::vector<SuvisKind>& kinds = {SuvisKindPartner, SuvisKindKontakt,
                                                                               SuvisKindSpis});
