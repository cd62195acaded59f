/*
 * Supplies the static table that links TransitionMethod values to their names, for generic enum
 * code such as Utils::ToEnum.
 */
#include "framework/services/TransitionMethod.h"

namespace Brenk {

std::span<const Engine::EnumName<TransitionMethod>> EnumNames(TransitionMethod) {
    static constexpr Engine::EnumName<TransitionMethod> names[] = {
        {"Default", TransitionMethod::Default},
        {"Tween", TransitionMethod::Tween},
        {"None", TransitionMethod::None},
    };
    return names;
}

}  // namespace Brenk
