#pragma once
// Base of the components that live only when asset bundles are allowed: on
// creation it runs Init(), or removes itself when bundles are off.

#include "engine/core/Component.h"

namespace Brenk::AssetBundles {

class BundleBehaviour : public Engine::Component {
public:
    // Whether Init ran; false once bundles were found off (the component is going).
    bool IsBundleAllowed() const { return allowed_; }

protected:
    virtual void Init() = 0;
    void Awake() override;

private:
    bool allowed_ = false;
};

}  // namespace Brenk::AssetBundles
