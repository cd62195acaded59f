#pragma once
// Shows itself only while the version check knows of a newer store version
// (Android only); a click opens the app's own store page.

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "framework/services/Delegate.h"

namespace Brenk {

class UpdateAppButton final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(const Engine::PointerEventData& data) override;

private:
    void Awake() override;
    void OnDestroy() override;
    void OnVersionChecked(const std::string& version);
    bool subscribed_ = false;
};

}  // namespace Brenk
