#pragma once
// A treatment tool in the player's hand, as the treatment context sees it:
// whether it still works, which of the mouth's places it can treat now, its
// progress bar, and its retirement.

#include <vector>

namespace QuenbyKids::Molari::UI::Views {

class IInteractionRecieverPlace;

class IToolView {
public:
    using Places = std::vector<IInteractionRecieverPlace*>;

    virtual ~IToolView() = default;
    virtual bool IsActive() const = 0;
    // Whether the tool can still treat at least one of the places.
    virtual bool CanInteractWithAny(const Places& places) const = 0;
    // The places it can treat now; false when the tool gives no list (a window tool).
    virtual bool GetInteractiblePlaces(const Places& places, Places& out) const = 0;
    virtual void ToggleProgressBar(bool show) = 0;
    // Retires an active tool: it leaves the hand and the panel.
    virtual void SetInactive(bool hasSecondTool) = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
