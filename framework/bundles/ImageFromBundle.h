#pragma once
// A sprite taken from a configured bundle onto the image of the same object,
// each time it is enabled and, for a localized bundle, on every language
// change. While the bundle is not loaded or lacks the sprite the image is left
// as it is.

#include <string>

#include "engine/base/ScopedConnection.h"
#include "framework/bundles/BundleBehaviour.h"
#include "framework/services/Language.h"

namespace Engine {
class FieldVisitor;
}

namespace Brenk::AssetBundles {

class ImageFromBundle final : public BundleBehaviour {
public:
    // ---- Set in the scene
    std::string sprite_name;
    int bundle = 0;  // index into the configured bundles

    void Refresh(Language any_lang = Language::None);
    void Describe(Engine::FieldVisitor& v);

protected:
    void Init() override {}

private:
    void OnEnable() override;
    void OnDisable() override;

    Engine::ScopedConnection languageLoaded_;
};

}  // namespace Brenk::AssetBundles
