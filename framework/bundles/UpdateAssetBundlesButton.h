#pragma once
// A tap refreshes the manifest and reloads every loaded bundle and the current
// scene; once only, until the button is made again.

#include "engine/ui/EventHandlers.h"
#include "framework/bundles/BundleBehaviour.h"

namespace Brenk::AssetBundles {

class UpdateAssetBundlesButton final : public BundleBehaviour, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(const Engine::PointerEventData& data) override;
    bool IsValid() const { return valid; }

protected:
    void Init() override { valid = true; }

private:
    bool valid = false;
};

}  // namespace Brenk::AssetBundles
