#pragma once
// The scene-load overlay, one per World (kept across scene loads; a copy made
// with a later scene removes itself). A progress bar fed by the scene loader's
// progress, a bad-connection panel, the framework's service-message text taken
// into its own layout, and the raising of the transition curtain after every
// scene load but the consent scene's.
//
// Bad connection: a load that ends on the scene already loaded shows the panel
// and suspends the per-frame work (the server-error state), unless that scene
// is the one the scene loader was asked for (a reload of the scene on purpose). Otherwise, while
// the adopted message is hidden, the running average of the time between
// progress changes shows the panel above 0.3 s and hides it below 0.15 s.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shell/Scenes.h"

namespace Engine {
class FieldVisitor;
class World;
}  // namespace Engine

class LoadingScreenController final : public Engine::Component {
public:
    static constexpr const char* SERVICE_MESSAGE_NAME = "ServiceMessage(Clone)";
    static constexpr float SHOW_BAD_CONNECTION_AFTER = 0.3f;
    static constexpr float HIDE_BAD_CONNECTION_BELOW = 0.15f;

    // The World's one loading screen, or null.
    static LoadingScreenController* Instance(Engine::World& world);

    void Describe(Engine::FieldVisitor& v);

    // ---- Buttons of the panels
    // Shows the bad-connection state and hides the progress panel.
    void SwitchBadInternetPanel();
    // Leaves the server-error state, hides the bad-connection panel and restarts the stall measure.
    void ReloadDownloading();
    void CloseApp();

    // ---- The scene loader's events
    void OnLoadProgress(float progress);
    void OnSceneLoaded(Brenk::Scenes from, Brenk::Scenes to);

    bool IsServerError() const { return m_IsServerError; }
    float StallAverage() const { return spd; }
    Engine::GameObject* AdoptedMessage() const { return m_TextObject.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active);
    void Adopt(Engine::GameObject& message);
    void Place();

    Engine::Ref<Engine::GameObject> m_BadInternet;
    Engine::Ref<Engine::GameObject> m_Loading;
    Engine::Ref<Engine::Slider> m_Progres;
    Engine::Ref<Engine::GameObject> m_TextParent;
    std::string m_Font;
    Engine::Ref<Engine::Button> m_RetryButton;
    Engine::Ref<Engine::Button> m_QuitButton;

    bool m_IsServerError = false;
    bool isCopy_ = false;
    bool subscribed_ = false;
    Engine::Ref<Engine::GameObject> m_TextObject;
    // The World's objects revision when the last look for the message found none.
    std::uint64_t lookedAt_ = 0;
    bool lookedEmpty_ = false;
    Engine::Ref<Engine::Text> m_Text;
    Brenk::Scenes m_LastScenes = Brenk::Scenes::InitScene;
    float delay = 0.0f;
    float spd = 0.0f;
    float lastProgress = 0.0f;
};
