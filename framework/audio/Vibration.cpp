/*
 * Keeps one on/off state per World and lets it gate each call to the native plugin. The state
 * starts unknown, is filled from the preferences on first need, and becomes invalid when the
 * plugin class is missing or a call throws. Vibrate, VibratePattern and Cancel only pack their
 * argument; CallNative does the checks and the call.
 */
#include "framework/audio/Vibration.h"

#include <exception>
#include <span>

#include "engine/bridge/INativeBridge.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"

namespace Brenk {
namespace {

struct VibrationState {
    int valid_state = Vibration::code_unknown;
    bool classChecked = false;
    Engine::INativeBridge* bridge = nullptr;
    Engine::Event<bool> onVibroEnabled;
};

// One per World, in its framework state.
VibrationState& S() { return StaticState::Part<VibrationState>(); }

}  // namespace

// Clearing classChecked makes the next native call look for the plugin class on the new bridge; a
// state already invalid stays so until ResetStatic().
void Vibration::SetBridge(Engine::INativeBridge* bridge) {
    S().bridge = bridge;
    S().classChecked = false;
}

// The state lives in the World, so without one there is nothing to reset. The bridge is kept; the
// next query reads the preference again.
void Vibration::ResetStatic() {
    if (!StaticState::HasWorld()) return;
    VibrationState& s = S();
    s.valid_state = code_unknown;
    s.classChecked = false;
    s.onVibroEnabled.DisconnectAll();
}

Engine::EventSink<bool>& Vibration::OnVibroEnabled() { return S().onVibroEnabled; }

// A missing preference counts as 1, so vibration starts enabled; a stored value other than 1 means
// disabled. Once the state is known, invalid included, the preference is not read again.
void Vibration::ReadStored() {
    VibrationState& s = S();
    if (s.valid_state != code_unknown) return;
    s.valid_state = StaticState::World().Prefs().GetInt(settings_enabled, 1) == 1 ? code_enabled : code_disabled;
}

bool Vibration::IsEnabled() {
    ReadStored();
    return S().valid_state == code_enabled;
}

int Vibration::State() {
    ReadStored();
    return S().valid_state;
}

void Vibration::SetEnabled(bool enabled, bool save_settings) {
    VibrationState& s = S();
    if (save_settings) {
        StaticState::World().Prefs().SetInt(settings_enabled, enabled ? 1 : 0);
        NextFrameCall::SavePrefs();
    }
    ReadStored();
    // With the state at -5, SetEnabled(true) leaves it there and listeners hear false, yet a
    // requested save still stores 1, which counts again after a reset.
    if (s.valid_state != code_invalid) s.valid_state = enabled ? code_enabled : code_disabled;
    // Listeners hear what is in effect: a failed plugin stays off whatever was asked.
    const bool effective = s.valid_state == code_enabled;
    // A throwing listener is logged here, so it can't break the caller that changed the setting.
    try {
        s.onVibroEnabled.Invoke(effective);
    } catch (...) {
        Utils::LogCurrentException("Vibration");
    }
}

void Vibration::CallNative(std::string_view method, const Engine::BridgeValue* arg) {
    VibrationState& s = S();
    ReadStored();
    if (s.valid_state != code_enabled || !IsAllowPlatform(StaticState::World().GetApplication().Info().platform)) return;
    if (s.bridge == nullptr) return;
    try {
        if (!s.classChecked) {
            // Set before the lookup, so the class is looked up once per bridge or reset, even if
            // HasClass throws.
            s.classChecked = true;
            if (!s.bridge->HasClass(native_android_class_name)) {
                s.valid_state = code_invalid;
                return;
            }
        }
        std::span<const Engine::BridgeValue> args;
        if (arg != nullptr) args = std::span<const Engine::BridgeValue>(arg, 1);
        (void)s.bridge->CallStatic(native_android_class_name, method, args);
    } catch (...) {
        Utils::LogCurrentException("Vibration: " + std::string(native_android_class_name) + " class not found!\n");
        // One exception turns vibration off for the rest of the run, so later calls return at the
        // state check instead of failing again.
        s.valid_state = code_invalid;
    }
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    const Engine::BridgeValue arg(milliseconds);
    CallNative("Vibrate", &arg);
}

void Vibration::VibratePattern(const std::vector<std::int64_t>& pattern) {
    const Engine::BridgeValue arg(pattern);
    CallNative("VibratePattern", &arg);
}

void Vibration::Cancel() { CallNative("Stop", nullptr); }

}  // namespace Brenk
