/*
 * Carries events from their callers to the subscribed handlers. The first Log or subscription on
 * the main thread with a World present starts the manager, which hooks scene changes and queues
 * StartApplication. A scene change runs through the screen handlers and then enters Log as
 * LogScreen. The handler lists and start-up marks share one State, and ResetStatic renews it so
 * that callbacks of an earlier start-up fall silent.
 */
#include "services/analytics/AnalyticsManager.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"
#include "services/analytics/AnalyticsText.h"

namespace Brenk {
namespace {

struct State {
    AtomicHandlerList<const std::string&, const AnalyticsFields*> onLogEvent;
    AtomicHandlerList<std::string&, Engine::Scene*> onScreenViewLog;
    // Start-up of the World bound when it ran; a reset starts it anew.
    std::uint64_t startedFor = 0;
    // Starts at 1 so that a startedFor of 0 can only mean "not started".
    std::uint64_t generation = 1;
};

// Built on first use, so it is ready even for calls made while other files' statics are still
// being initialised.
State& S() {
    static State s;
    return s;
}

const bool g_registered = (StaticState::OnReset(&AnalyticsManager::ResetStatic), true);

}  // namespace

std::int32_t AnalyticsManager::game_mode = 0;

bool AnalyticsManager::AddOnLogEvent(const EventHandler& handler) {
    EnsureStarted();
    return S().onLogEvent.Add(handler);
}

bool AnalyticsManager::RemoveOnLogEvent(const EventHandler& handler) { return S().onLogEvent.Remove(handler); }

bool AnalyticsManager::AddOnScreenViewLog(const ScreenViewHandler& handler) {
    EnsureStarted();
    return S().onScreenViewLog.Add(handler);
}

bool AnalyticsManager::RemoveOnScreenViewLog(const ScreenViewHandler& handler) {
    return S().onScreenViewLog.Remove(handler);
}

void AnalyticsManager::EnsureStarted() {
    (void)g_registered;
    State& s = S();
    // The scene hook and the queue belong to the main thread; another thread's first
    // use leaves the start-up to the next main-thread call.
    if (s.startedFor == s.generation || !StaticState::HasWorld() || !StaticState::IsMainThread()) return;
    Engine::World& world = StaticState::World();
    // Marked before anything is hooked, so a nested call returns at the test above instead of
    // connecting twice.
    s.startedFor = s.generation;
    // Copied into both callbacks. After a reset, startedFor goes from 1 to 0 and the next start
    // sets it to 2, so a callback holding 1 no longer matches.
    const std::uint64_t generation = s.generation;
    // The connection outlives a reset of the statics; it answers only its own start-up.
    world.Scenes().ActiveSceneChanged.Connect([generation](Engine::Scene* current, Engine::Scene* next) {
        if (S().startedFor == generation) OnActiveSceneChanged(current, next);
    });
    NextFrameCall::Add(Action::From([generation] {
        if (S().startedFor == generation) Log("StartApplication");
    }));
}

void AnalyticsManager::Log(std::string_view event_name, const AnalyticsFields* fields) {
    // Counted in characters, not bytes: 40 two-byte letters pass although they take 80 bytes.
    const std::size_t length = AnalyticsText::Length(event_name);
    if (length == 0 || length > kMaxNameLength) {
        Engine::Log::Error(std::string(kLogTag) + "Invalid parameter name: Param names can be 1.." +
                           std::to_string(kMaxNameLength) + " characters long!");
        return;
    }
    if (!StaticState::HasWorld()) return;
    // Comes before the mobile test, so the scene hook is set up on other platforms too, even
    // though their events stop at the next line.
    EnsureStarted();
    if (!StaticState::World().GetApplication().Info().IsMobile()) return;
    // The loop walks this snapshot, so a handler may unsubscribe itself during the call without
    // disturbing it.
    const auto handlers = S().onLogEvent.Load();
    if (!handlers) return;
    const std::string name(event_name);
    for (const auto& handler : *handlers) {
        // One failing subscriber must not cost the others the event.
        try {
            handler(name, fields);
        } catch (...) {
            Utils::LogCurrentException(kLogTag);
        }
    }
}

void AnalyticsManager::Log(AnalyticsEvents event_name, std::string_view value) {
    if (value.empty()) {
        Log(EventName(event_name), nullptr);
        return;
    }
    // Lives only for this call, so a handler must copy whatever it wants to keep.
    const AnalyticsFields fields{{std::string(kMessageField), std::string(value)}};
    Log(EventName(event_name), &fields);
}

void AnalyticsManager::Log(AnalyticsEvents event_name, std::string_view field_name, AnalyticsValue value) {
    AnalyticsFields fields;
    fields.Set(field_name, std::move(value));
    Log(EventName(event_name), &fields);
}

// Fields a=1 and b="x" give "a:1;b:x"; a field holding no value still appears, as "a:".
std::string AnalyticsManager::ConvertFieldsToString(const AnalyticsFields* fields) {
    std::string out;
    if (fields == nullptr) return out;
    for (const auto& e : fields->Entries()) {
        if (!out.empty()) out += ';';
        out += e.key;
        out += ':';
        out += AnalyticsFields::ToText(e.value);
    }
    return out;
}

void AnalyticsManager::OnActiveSceneChanged(Engine::Scene* /*current*/, Engine::Scene* next) {
    if (next == nullptr) return;
    std::string name = next->Name();
    if (name == "None") return;
    // With game_mode 2, the scene "Shop" is reported as "Shop_2".
    if (game_mode > 0) name += "_" + std::to_string(game_mode);
    if (const auto handlers = S().onScreenViewLog.Load()) {
        // Each handler sees the name as the earlier ones left it. An exception ends the chain, but
        // the event still goes out with the name as it stands then.
        try {
            for (const auto& handler : *handlers) handler(name, next);
        } catch (...) {
            Utils::LogCurrentException("AnalyticsManager OnScreenViewLog");
        }
    }
    // A handler can suppress the screen event by clearing the name.
    if (name.empty()) return;
    const AnalyticsFields fields{{std::string(kMessageField), name}};
    Log("LogScreen", &fields);
}

// Subscribers have to add themselves again afterwards; doing so also triggers the new start-up.
void AnalyticsManager::ResetStatic() {
    State& s = S();
    s.onLogEvent.Clear();
    s.onScreenViewLog.Clear();
    s.startedFor = 0;
    ++s.generation;
    game_mode = 0;
}

}  // namespace Brenk
