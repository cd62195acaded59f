/*
 * Adds listeners to click_, which Click raises for clicks the base lets through.
 */
#include "framework/services/PointerClickHandler.h"

namespace Brenk {

PointerClickHandler& PointerClickHandler::OnClick(const Delegate<const Engine::PointerEventData&>& click) {
    click_ += click;
    return *this;
}

}  // namespace Brenk
