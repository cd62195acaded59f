#pragma once
// The loading progress of one configured bundle: the image's fill and the whole
// percentage followed by "%" (a single blank once complete). Each change is
// shown once; reaching 1 queues OnDone for the next frame.

#include <string>

#include "engine/base/Ref.h"
#include "framework/bundles/BundleBehaviour.h"

namespace Engine {
class FieldVisitor;
class Image;
class Text;
}  // namespace Engine

namespace Brenk::AssetBundles {

class ManagedBundle;

class BundleLoadingProgress : public BundleBehaviour {
public:
    // ---- Set in the scene
    int bundle = 0;  // index into the configured bundles
    Engine::Ref<Engine::Image> progress;
    Engine::Ref<Engine::Text> percent;

    // The text shown for a progress.
    static std::string PercentText(float value);
    void Describe(Engine::FieldVisitor& v);

protected:
    void Init() override;
    void Update() override;
    virtual void OnDone() {}

    ManagedBundle* managedBundle = nullptr;
    float lastValue = 0.0f;
};

}  // namespace Brenk::AssetBundles
