#pragma once
// The developer test overlay, drawn on the immediate-mode overlay: a draggable
// button showing the frame rate ("Hide" while open), a status block rebuilt
// once a second (scene, interstitial, banner time, clock, frame rate coloured
// red below 15 and orange below 50), a time-scale slider (0..6 -> steps of
// 0.5) and the collected error log, which fills the screen and switches the
// UI event system off while it is open. Lives on the service container.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/ScopedConnection.h"
#include "engine/base/Event.h"
#include "engine/devtools/IImmediateGui.h"
#include "framework/services/Delegate.h"
#include "services/devtools/HiddenInformation.h"

namespace Engine {
class EventSystem;
class FieldVisitor;
class Scene;
}  // namespace Engine

namespace Brenk {

class HiddenInformation::TestHelper final : public Engine::Component, public Engine::IImmediateGuiDrawer {
public:
    static constexpr int kWrapColumns = 55;
    static constexpr int kStackLines = 3;

    // ---- The engine's log event: errors, assertions and exceptions are kept
    void HandleLog(std::string_view condition, std::string_view stackTrace, Engine::LogLevel type);
    // The status block's text for a frame rate (what the once-a-second refresh writes).
    std::string BuildSystemInfo(int fps) const;
    // The slider's value as the time scale: whole part of the value x 0.5.
    static float TimeScaleOf(float sliderValue);

    // ---- Immediate-mode draw
    void OnGUI(Engine::IImmediateGui& gui) override;

    // ---- State, for the drawing layer and tests
    Engine::GuiRect mainBtnRect() const { return mainBtnRect_; }
    Engine::GuiRect systemInfoRect() const { return systemInfoRect_; }
    int errorsCount() const { return errorsCount_; }
    int additionalLine() const { return additionalLine_; }
    const std::string& errorsList() const { return errorsList_; }
    const std::string& totalSystemInfo() const { return totalSystemInfo_; }
    bool open() const { return open_; }
    bool openErrorsLog() const { return openErrorsLog_; }
    int interShownCount() const { return interShownCount_; }
    int bannerVisibleTime() const { return bannerVisibleTime_; }
    int lastFPS() const { return lastFPS_; }

    void Describe(Engine::FieldVisitor&) {}

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Refresh();
    void Drag();
    void OpenErrorsLog(Engine::IImmediateGui& gui);
    void CloseErrorsLog();
    void OnSceneChanged(Engine::Scene* previous, Engine::Scene* next);

    Engine::GuiRect mainBtnRect_{};
    Engine::GuiRect systemInfoRect_{};
    Engine::GuiRect errorContentRect_{};
    Engine::Ref<Engine::EventSystem> eventSystem_;
    bool stylesMade_ = false;
    int fontSize_ = 13;
    int errorsCount_ = 0;
    int additionalLine_ = 0;
    int bannerVisibleTime_ = 0;
    int interShownCount_ = 0;
    int lastFPS_ = 0;
    double nextUpdateTime_ = 0.0;
    double sceneLoadedAt_ = 0.0;
    bool open_ = true;
    bool openErrorsLog_ = false;
    bool drag_ = false;
    bool firstChange_ = false;
    std::string totalSystemInfo_;
    std::string errorContent_;
    std::string errorsList_;
    Engine::Vec2 scrollPosition_{};
    Engine::Vec2 startTouch_{};
    Engine::Log::SinkToken sink_ = 0;
    Engine::ScopedConnection sceneConnection_;
    Action countShown_;
    // Lines logged on other threads wait here for the next frame.
    std::mutex pendingMutex_;
    std::vector<std::pair<Engine::LogLevel, std::string>> pending_;
};

}  // namespace Brenk
