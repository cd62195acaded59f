#pragma once
// Marks the framework's own offer classes for the scene loader's list, from
// the framework's start-up, before the first transition builds that list.

namespace Brenk {

class FrameworkSceneOffers {
public:
    static void StaticAwake();
};

}  // namespace Brenk
