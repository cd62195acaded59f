/*
 * Turns a filled-in Builder into JSON and passes it to the Android plugin through one helper,
 * Invoke, which the cancel, list and generic calls also use. Invoke checks the failure flag and
 * the platform, looks up the bridge and turns an exception from the call into an empty result. The
 * flag and an optional replacement clock sit in a state part held by StaticState, so the static
 * methods share them. A Builder needs its target time set before Build, which otherwise logs an
 * error and sends nothing.
 */
#include "services/notifications/NativeNotifications.h"

#include <nlohmann/json.hpp>

#include <random>
#include <vector>

#include "engine/bridge/INativeBridge.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"

namespace Brenk {
namespace {

// Nothing here sets validClass back to true, so one failure lasts as long as this state object. An
// empty clock means system time.
struct NativeState {
    bool validClass = true;
    std::function<std::int64_t()> clock;
};

NativeState& State() { return StaticState::Part<NativeState>(); }

bool OnAndroid() { return StaticState::World().GetApplication().Platform() == Engine::RuntimePlatform::Android; }

// Calls a plugin method; with `activity` the current activity goes first, and
// failing to get it counts as a failed call of that method.
std::optional<Engine::BridgeValue> Invoke(std::string_view method, std::span<const Engine::BridgeValue> args,
                                          bool activity = false) {
    NativeState& state = State();
    // This check comes before the class lookup because a lookup that fails clears validClass;
    // being off Android must not count as a failure.
    if (!state.validClass || !OnAndroid()) return std::nullopt;
    Engine::INativeBridge* bridge = FrameworkPlatform::Bridge();
    // A missing bridge is handled like a missing class: both switch later calls off.
    if (bridge == nullptr || !bridge->HasClass(NativeNotifications::kClassName)) {
        Engine::Log::Error("NativeNotifications: com.zaduzozozazu.notification.Notification class not found");
        state.validClass = false;
        return std::nullopt;
    }
    // Taken outside the try block so that the catch branch can log it. The activity is included:
    // Build passes one argument, so a failure there reports 2.
    const std::size_t count = args.size() + (activity ? 1 : 0);
    try {
        if (!activity) return bridge->CallStatic(NativeNotifications::kClassName, method, args);
        std::vector<Engine::BridgeValue> all;
        all.reserve(count);
        all.push_back(bridge->CurrentActivity());
        all.insert(all.end(), args.begin(), args.end());
        return bridge->CallStatic(NativeNotifications::kClassName, method, all);
    } catch (const std::exception& e) {
        Engine::Log::Error("NativeNotifications: Exeption in method " + std::string(method) + " with " +
                           std::to_string(count) + " args\n");
        Utils::LogException(e);
        state.validClass = false;
        return std::nullopt;
    }
}

}  // namespace

// The id is drawn here, so a caller can read it before Build. The default constructor leaves -1
// for Build to replace.
NativeNotifications::Builder::Builder(std::string title_, std::string message_)
    : id(RandomId()), title(std::move(title_)), message(std::move(message_)) {}

NativeNotifications::Builder& NativeNotifications::Builder::DelayMillis(std::int64_t delay) {
    // Counts from NowMillis, so a clock set through SetClock moves the result too: at 1,000,000 a
    // DelaySeconds(5) gives 1,005,000.
    targetTime = NowMillis() + delay;
    return *this;
}

NativeNotifications::Builder& NativeNotifications::Builder::TargetTime(std::chrono::system_clock::time_point date) {
    targetTime = std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    return *this;
}

std::string NativeNotifications::Builder::ToJson() const {
    // ordered_json keeps the insertion order, while the plain json type would sort the keys by
    // name. The order of the lines below is therefore the order in the output.
    nlohmann::ordered_json j;
    j["id"] = id;
    j["title"] = title;
    j["message"] = message;
    j["targetTime"] = targetTime;
    j["repeatRate"] = repeatRate;
    j["intentInfo"] = intentInfo;
    j["sound"] = sound;
    j["visibleIcon"] = visibleIcon;
    j["url"] = url;
    j["backgroundName"] = backgroundName;
    j["smallIconName"] = smallIconName;
    j["styleName"] = styleName;
    return j.dump();
}

void NativeNotifications::Builder::Build() {
    Engine::Preferences& prefs = StaticState::World().Prefs();
    if (prefs.GetInt(kObsoletePref, 0) != 1) {
        // The mark is stored before the cancel call, so a failed or skipped call is not repeated
        // on later builds. Both steps precede the target time check, so even a refused builder
        // triggers them.
        prefs.SetInt(kObsoletePref, 1);
        CancelObsoleteNotifications();
    }
    if (targetTime == 0) {
        Engine::Log::Error("NativeNotifications: Unable to build a notification without target time.");
        return;
    }
    // The drawn id is written back to the builder, so building the same object again sends the
    // same id. It must be settled before ToJson reads it on the next line.
    if (id == -1) id = RandomId();
    const Engine::BridgeValue args[] = {ToJson()};
    (void)Invoke("initNotification", args, true);
    // Invoke's result is not looked at, so this log line appears even when the call was skipped or
    // failed.
    if (StaticState::World().GetApplication().Info().isDevelopmentBuild) {
        Engine::Log::Info("Build NativeNotification Id: " + std::to_string(id) + "\nMsg: " + title + " | " + message +
                          "\nTime: " + std::to_string(targetTime) + " Repeat: " + std::to_string(repeatRate) +
                          "\nStyle: " + styleName + "\nBackground: " + backgroundName + "\nSmall Icon: " +
                          smallIconName + "\nIcon: " + std::to_string(visibleIcon) + "\nTarget URL: " + url);
    }
}

void NativeNotifications::CallNative(std::string_view method, std::span<const Engine::BridgeValue> args) {
    (void)Invoke(method, args);
}

std::optional<Engine::BridgeValue> NativeNotifications::CallNativeResult(std::string_view method,
                                                                         std::span<const Engine::BridgeValue> args) {
    return Invoke(method, args);
}

void NativeNotifications::CancelObsoleteNotifications() { (void)Invoke("cancelObsoleteNotifications", {}, true); }

std::optional<std::string> NativeNotifications::GetAllNotifications() {
    auto result = Invoke("getAllSavedNotificationsString", {}, true);
    if (!result) return std::nullopt;
    // A reply of another type than text is treated like no reply.
    if (const auto* text = std::get_if<std::string>(&*result)) return *text;
    return std::nullopt;
}

bool NativeNotifications::ValidClass() { return State().validClass; }

std::int32_t NativeNotifications::RandomId() {
    // Both bounds are included, which leaves 1450 possible ids. Draws are not compared with ids
    // already in use, so two notifications can get the same one.
    std::uniform_int_distribution<std::int32_t> pick(50, 1499);
    return pick(Utils::Random());
}

std::int64_t NativeNotifications::NowMillis() {
    if (const auto& clock = State().clock) return clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void NativeNotifications::SetClock(std::function<std::int64_t()> nowMillis) { State().clock = std::move(nowMillis); }

}  // namespace Brenk
