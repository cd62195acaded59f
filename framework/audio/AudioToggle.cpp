/*
 * Ties a settings toggle to the master sound, a group's mute or vibration, with "on" meaning
 * silent. OnCreated decides once whether the toggle is hidden, OnEnable reads the current state
 * into it, and OnValueChanged writes a player's change back.
 */
#include "framework/audio/AudioToggle.h"

#include "engine/core/GameObject.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/Vibration.h"
#include "framework/services/Utils.h"

namespace Brenk::Audio {
namespace {

// Toggle types to group indices: FX 0, Music 2, Voice 1.
int GroupOf(AudioToggle::Toggles type) {
    // The -1 is no valid group; callers switch on the type first and ask only for FX, Music or
    // Voice.
    switch (type) {
        case AudioToggle::Toggles::FX: return 0;
        case AudioToggle::Toggles::Music: return 2;
        case AudioToggle::Toggles::Voice: return 1;
        default: return -1;
    }
}

}  // namespace

std::span<const Engine::EnumName<AudioToggle::Toggles>> EnumNames(AudioToggle::Toggles) {
    // Static storage keeps the returned span valid after the call.
    static constexpr Engine::EnumName<AudioToggle::Toggles> names[] = {
        {"MusicDeprecated", AudioToggle::Toggles::MusicDeprecated}, {"Sounds", AudioToggle::Toggles::Sounds},
        {"Vibro", AudioToggle::Toggles::Vibro}, {"FX", AudioToggle::Toggles::FX},
        {"Music", AudioToggle::Toggles::Music}, {"Voice", AudioToggle::Toggles::Voice}};
    return names;
}

void AudioToggle::Describe(Engine::FieldVisitor& v) { v.Field("ToggleType", ToggleType).Field("center_pivot", center_pivot); }

void AudioToggle::OnCreated() {
    hidden_ = ToggleType == Toggles::MusicDeprecated ||
              (ToggleType == Toggles::Vibro && !Vibration::IsAllowPlatform(Utils::GetTargetPlatform()));
    if (hidden_) GetGameObject().SetActive(false);
}

void AudioToggle::OnEnable() {
    if (hidden_) return;
    // Changes are ignored from here until SetToggle is done; otherwise showing the state could
    // write it back as a new setting.
    active_ = false;
    bool on = false;
    switch (ToggleType) {
        case Toggles::Sounds: on = AudioControllerBase::GetVolume() == 0.0f; break;
        case Toggles::Vibro: on = !Vibration::IsEnabled(); break;
        case Toggles::FX:
        case Toggles::Music:
        case Toggles::Voice: on = AudioControllerBase::GetGroup(GroupOf(ToggleType)).IsMuted(); break;
        default: break;
    }
    SetToggle(on);
    active_ = true;
}

void AudioToggle::OnValueChanged(bool isOn) {
    if (!active_ || hidden_) return;
    switch (ToggleType) {
        case Toggles::Sounds: AudioControllerBase::Mute(isOn, true); break;
        // The value is inverted, matching OnEnable: switching the toggle on passes false and turns
        // vibration off.
        case Toggles::Vibro: Vibration::SetEnabled(!isOn, true); break;
        case Toggles::FX:
        case Toggles::Music:
        case Toggles::Voice: AudioControllerBase::GetGroup(GroupOf(ToggleType)).Mute(isOn, false); break;
        default: break;
    }
}

}  // namespace Brenk::Audio
