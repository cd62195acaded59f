#pragma once
// The one progress ring of the treatment scene, on the ring image. The tools fill it
// and point it at what they cure; it follows that target at each fixed physics step,
// until another is given (the target is never cleared). The static calls act on the
// ring of the most recently made instance and do nothing while there is none.

#include "engine/core/Component.h"
#include "engine/base/Ref.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

class ProgresssImage : public Engine::Component {
public:
    static void SetParent(Engine::GameObject* target);
    static void SetActive(bool active);
    // value: 0 to 1.
    static void SetProgress(float value);

    // The ring image and the target, null when none.
    static Engine::Image* Progress() { return progress_.Get(); }
    static Engine::GameObject* Disease() { return disease_.Get(); }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    static Engine::Ref<Engine::Image> progress_;
    static Engine::Ref<Engine::GameObject> disease_;
};
