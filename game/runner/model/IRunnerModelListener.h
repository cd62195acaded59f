#pragma once
// Who hears the race's gifts and its end (the race mediator).

namespace QuenbyKids::Runner::Views {
class IGiftView;
}

namespace QuenbyKids::Runner::Models {

class IRunnerModelListener {
public:
    virtual ~IRunnerModelListener() = default;
    virtual void CollectGift(Views::IGiftView& gift) = 0;
    virtual void Finish() = 0;
};

}  // namespace QuenbyKids::Runner::Models
