#pragma once
// A receiver that is a disease: the mouth routes tools only to these.

#include "game/shell/SignalPayloads.h"
#include "game/state/InteractionTypes.h"

namespace QuenbyKids::Molari::UI::Views {

class IDiseaseView {
public:
    virtual ~IDiseaseView() = default;
    // The stage held now; null when none.
    virtual const Core::DiseaseConfigPtr& Config() const = 0;
    virtual InteractionTypes InteractionType() const = 0;
    virtual bool IsResetable() const = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
