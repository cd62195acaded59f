#pragma once
// Vibration on and off (stored as "vibroEnabled", read once per run) and the
// calls to the native vibration plugin through the engine's bridge. Off
// Android, disabled, or once the plugin failed, calls do nothing.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/platform/Application.h"

#include "engine/bridge/BridgeValue.h"

namespace Engine {
class INativeBridge;
}  // namespace Engine

namespace Brenk {

class Vibration {
public:
    static constexpr std::string_view native_android_class_name = "com.zaduzozozazu.nativevibration.Vibration";
    static constexpr std::string_view settings_enabled = "vibroEnabled";
    static constexpr int code_invalid = -5;
    static constexpr int code_unknown = -1;
    static constexpr int code_disabled = 0;
    static constexpr int code_enabled = 1;

    // The bridge to the platform runtime; not owned. Null: no native calls.
    static void SetBridge(Engine::INativeBridge* bridge);
    static bool IsAllowPlatform(Engine::RuntimePlatform platform) { return platform == Engine::RuntimePlatform::Android; }
    static bool IsEnabled();
    static int State();
    // Raises OnVibroEnabled with the state in effect (off once the plugin failed).
    static void SetEnabled(bool enabled, bool save_settings = false);
    static void Vibrate(std::int64_t milliseconds);
    static void VibratePattern(const std::vector<std::int64_t>& pattern);
    static void Cancel();

    static Engine::EventSink<bool>& OnVibroEnabled();
    static void ResetStatic();

private:
    static void ReadStored();
    static void CallNative(std::string_view method, const Engine::BridgeValue* arg);
};

}  // namespace Brenk
