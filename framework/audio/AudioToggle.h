#pragma once
// The settings toggle for the master sound, one group, or vibration. It is on
// when that sound (or vibration) is off. A vibration toggle hides itself off
// Android; so does the old music toggle everywhere.

#include <span>

#include "engine/content/FieldVisitor.h"
#include "framework/services/ToggleButton.h"

namespace Brenk::Audio {

class AudioToggle : public ToggleButton {
public:
    enum class Toggles { MusicDeprecated = 0, Sounds = 1, Vibro = 2, FX = 3, Music = 4, Voice = 5 };

    Toggles ToggleType = Toggles::Sounds;  // editor data

    // Template fields: "ToggleType", "center_pivot".
    void Describe(Engine::FieldVisitor& v);

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnValueChanged(bool isOn) override;

private:
    bool hidden_ = false;
    // False while the toggle shows the current state, so that is not taken for a player's change.
    bool active_ = false;
};

std::span<const Engine::EnumName<AudioToggle::Toggles>> EnumNames(AudioToggle::Toggles);

}  // namespace Brenk::Audio
