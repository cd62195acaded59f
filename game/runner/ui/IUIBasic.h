#pragma once
// A race widget the race view hides and shows as a whole (its scene object).

namespace QuenbyKids::Runner::UI {

class IUIBasic {
public:
    virtual ~IUIBasic() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

}  // namespace QuenbyKids::Runner::UI
