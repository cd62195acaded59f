/*
 * Tracks the joined toggles and turns the others off when one goes on. It calls back into
 * Toggle::Set, which reads clearing_ to tell a forced switch-off from a user's.
 */
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    clearing_ = true;
    for (std::size_t i = 0; i < toggles_.size(); ++i) toggles_[i]->Set(false, notify);
    clearing_ = false;
}

void ToggleGroup::Start() {
    // First means first to register, and its listeners are notified.
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
}

void ToggleGroup::OnDestroy() { toggles_.clear(); }

void ToggleGroup::Register(Toggle& t) {
    // Joining twice keeps one entry and its place.
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) { std::erase(toggles_, &t); }

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    // Index loop: a listener may change membership.
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i];
        if (t == &on || !t->IsOn()) continue;
        const bool wasClearing = clearing_;
        // Lets the others go off; the earlier value is restored because this can run inside
        // SetAllTogglesOff.
        clearing_ = true;
        t->Set(false, notify);
        clearing_ = wasClearing;
    }
}

void ToggleGroup::Describe(FieldVisitor& v) { v.Field("allowSwitchOff", allowSwitchOff_); }

}  // namespace Engine
