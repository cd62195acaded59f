/*
 * Counts taps on a component and, once there are enough, swaps the running scene for the developer
 * one. Tap starts OpenAtEndOfFrame, which calls ShowAccessWindow; the access window's success
 * handler then calls ShowWindow with the name of the scene that was left. The windows and the
 * registered handlers live in one HiddenState for the run, not in the component, because the
 * component's scene is unloaded on the way.
 */
#include "services/devtools/HiddenInformation.h"

#include <exception>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "engine/core/SceneManager.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/StaticState.h"
#include "framework/views/ServiceFade.h"
#include "services/adsfacade/AdsManager.h"
#include "services/adsfacade/BaseBannerLifecycle.h"
#include "services/devtools/AccessWindow.h"
#include "services/devtools/HiddenWindow.h"

namespace Brenk {
namespace {

// What the class keeps for the run, in the World's framework state.
struct HiddenState {
    // Set by ShowWindow and not cleared when the window closes; ResetStatic puts it back.
    bool isOpened = false;
    std::vector<HiddenInformation::CreateGuiHandler> onCreateGUI;
    std::vector<std::function<void()>> onDataCleared;
    std::shared_ptr<HiddenInformation::AccessWindow> access;
    std::shared_ptr<HiddenInformation::HiddenWindow> window;
};

HiddenState& State() { return StaticState::Part<HiddenState>(); }

Engine::Routine ClearAfter(HiddenInformation& self) {
    co_await Engine::WaitSeconds{HiddenInformation::kSeriesSeconds};
    self.ClearCountClicks();
}

}  // namespace

void HiddenInformation::OnPointerClick(const Engine::PointerEventData&) { Tap(); }

void HiddenInformation::Tap() {
    if (!active) return;
    // The clearing routine starts with the first tap and later taps do not renew it: taps at 0 s
    // and 7 s are both dropped at 8 s.
    if (clicksInRow == 0) clearCall_ = StartRoutine(ClearAfter(*this));
    ++clicksInRow;
    if (clicksInRow > required_clicks) {
        // A clearing routine left running would wipe the count of a new series begun within the
        // same 8 s.
        StopAllRoutines();
        clicksInRow = 0;
        // The tapped scene goes at once when the window opens: not while its object handles the tap.
        CoroutineHandler::Start(OpenAtEndOfFrame());
    }
}

// A count left above zero would keep the next tap from starting the clearing routine.
void HiddenInformation::OnDisable() { clicksInRow = 0; }

Engine::Routine HiddenInformation::OpenAtEndOfFrame() {
    co_await Engine::EndOfFrame{};
    ShowAccessWindow();
}

void HiddenInformation::ShowAccessWindow() {
    Engine::World& world = StaticState::World();
    Engine::SceneManager& scenes = world.Scenes();
    Engine::Scene& hidden = scenes.CreateScene(std::string(sceneName));
    // A fade of zero seconds covers the screen before the scenes are swapped; the last line of
    // this method uncovers it over kFadeInSeconds.
    ServiceFade::FadeScreen(1.0f, 0.0f, Action());
    ServiceFade::ShowLoadingUI();
    Engine::Scene* active = scenes.GetActiveScene();
    // The name is copied before the unload, since the scene object must not be read after it.
    const std::string back = active != nullptr ? active->Name() : std::string();
    if (active != nullptr && active != &hidden) (void)scenes.UnloadSceneNow(back);
    scenes.SetActiveScene(hidden);

    Engine::GameObject& camera = world.CreateObject("Camera");
    camera.AddComponent<Engine::Camera>().SetClearColor(kCameraColor);

    HiddenState& state = State();
    // The left scene's name serves twice: "Cancel" loads it, and success passes it to ShowWindow.
    // The final true removes the access canvas before the developer window gets its own.
    state.access = std::make_shared<AccessWindow>(
        AccessCode::FromSettings(), [](const std::string& scene) { ShowWindow(scene); }, back, true);
    if (auto* lifecycle = AdsManager::smallBannerLifecycle())
        lifecycle->OverrideSettings(false, Engine::BannerPosition::Undefined);
    ServiceFade::HideLoadingUI();
    ServiceFade::FadeScreen(0.0f, kFadeInSeconds, Action());
}

// The window is handed to the routine as a parameter, not a capture: parameters are kept in the
// coroutine's frame, while captures would go with the temporary lambda.
void HiddenInformation::ShowWindow(const std::string& backToSceneName) {
    HiddenState& state = State();
    Engine::GameObject& canvas = HiddenWindow::CreateCanvas();
    auto window = std::make_shared<HiddenWindow>(backToSceneName, canvas);
    state.isOpened = true;
    state.window = window;
    // The routine keeps the window alive while it builds.
    CoroutineHandler::Start([](std::shared_ptr<HiddenWindow> w) -> Engine::Routine { co_await w->CreateGUI(); }(window));
    // Passing no value here replaces the false given by ShowAccessWindow.
    if (auto* lifecycle = AdsManager::smallBannerLifecycle())
        lifecycle->OverrideSettings(std::nullopt, Engine::BannerPosition::Undefined);
    ServiceFade::FadeScreen(0.0f, kFadeInSeconds, Action());
}

bool HiddenInformation::isOpened() {
    const HiddenState* state = StaticState::FindPart<HiddenState>();
    return state != nullptr && state->isOpened;
}

void HiddenInformation::AddOnCreateGUI(CreateGuiHandler handler) {
    if (handler) State().onCreateGUI.push_back(std::move(handler));
}

std::size_t HiddenInformation::OnCreateGUICount() { return State().onCreateGUI.size(); }

void HiddenInformation::AddOnDataCleared(std::function<void()> handler) {
    if (handler) State().onDataCleared.push_back(std::move(handler));
}

void HiddenInformation::RunCreateGUI(Engine::GameObject& column, float& contentHeight) {
    // Runs over a copy, so a handler that registers another one cannot invalidate the loop; the
    // new one waits for the next window.
    const auto handlers = State().onCreateGUI;
    if (handlers.empty()) return;
    // One try covers the whole loop: an exception ends it, and no height is added.
    try {
        for (const CreateGuiHandler& h : handlers) h(column);
        contentHeight += HiddenWindow::kRowsPerHandler * static_cast<float>(handlers.size());
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "HiddenInformation onCreateGUI:");
    }
}

void HiddenInformation::RunDataCleared() {
    const auto handlers = State().onDataCleared;
    for (const auto& h : handlers) {
        // The try is inside the loop, so one failing handler does not keep the others from
        // resetting their data.
        try {
            h();
        } catch (const std::exception& e) {
            Engine::Log::Exception(e, "HiddenInformation clear data:");
        }
    }
}

HiddenInformation::AccessWindow* HiddenInformation::CurrentAccessWindow() {
    HiddenState* state = StaticState::FindPart<HiddenState>();
    return state != nullptr ? state->access.get() : nullptr;
}

HiddenInformation::HiddenWindow* HiddenInformation::CurrentWindow() {
    HiddenState* state = StaticState::FindPart<HiddenState>();
    return state != nullptr ? state->window.get() : nullptr;
}

void HiddenInformation::Describe(Engine::FieldVisitor& v) { v.Field("active", active); }

void HiddenInformation::ResetStatic() {
    // Drops the handlers and this state's hold on both windows; a routine still building a window
    // keeps its own.
    if (HiddenState* state = StaticState::FindPart<HiddenState>()) *state = HiddenState{};
}

}  // namespace Brenk
