#pragma once
// When a scene switch cannot go on (no target and no first scene in the build),
// the screen stays covered: the service dialog then says to try again later.

#include <string>

namespace Brenk {

class TryLaterOnFailedTransition {
public:
    // The load-time initialiser: listens to the scene loader's failed transitions.
    static void StaticAwake();

private:
    static void OnTransitionFailed(const std::string& scene);
};

}  // namespace Brenk
