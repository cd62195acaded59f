#pragma once
// A tool of the inner window, with the configuration that says what it cures and which
// handler cures with it (none before its initialisation).

#include "game/treatment/tools/IToolView.h"

namespace QuenbyKids::Molari::Core::Config {
class IInnerWindowToolConfigModel;
}

namespace QuenbyKids::Molari::UI::Views {

class IInnerWindowToolView : public virtual IToolView {
public:
    virtual const Core::Config::IInnerWindowToolConfigModel* Config() const = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
