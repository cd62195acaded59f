#pragma once
// The mark of offer classes the scene loader creates by itself: each marked
// class registers once (from its library's start-up, before the first
// transition) and the loader makes one instance of each when it first needs
// its offer list. Without reflection the list of marked classes lives here.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/scenes/ISceneOffer.h"

namespace Brenk {

class InitializeSceneOffer {
public:
    struct Marked {
        std::string fullName;
        // A new instance; null when the class is not a scene offer.
        std::function<std::shared_ptr<ISceneOffer>()> create;
    };

    // Marks `T` under its full name; a second mark of the same name is ignored.
    template <class T>
    static void Mark(std::string fullName) {
        Add(Marked{std::move(fullName), [] {
                       if constexpr (std::is_base_of_v<ISceneOffer, T>) return std::shared_ptr<ISceneOffer>(std::make_shared<T>());
                       else return std::shared_ptr<ISceneOffer>();
                   }});
    }
    static void Add(Marked marked);
    static const std::vector<Marked>& MarkedTypes();
    static void ResetStatic();
};

}  // namespace Brenk
