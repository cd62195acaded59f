/*
 * Lets the user step through quality levels and leaves the engine's switch to the end. Awake
 * restores the stored level and wires the two buttons. SetLevel records a choice in `targetLevel`,
 * the display and the preferences, and OnDisable hands it to the engine. While the menu is open,
 * `targetLevel` may therefore differ from the engine's level.
 */
#include "framework/widgets/QualitySettingsMenu.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "framework/services/PointerClickHandler.h"

namespace Brenk {

void QualitySettingsMenu::Describe(Engine::FieldVisitor& v) {
    v.Field("levelName", levelName)
        .Field("fillProgress", fillProgress)
        .Field("increaseLevel", increaseLevel)
        .Field("decreaseLevel", decreaseLevel);
}

void QualitySettingsMenu::Awake() {
    Engine::Application& app = GetWorld().GetApplication();
    const int count = static_cast<int>(app.QualityLevelNames().size());
    const int current = app.QualityLevel();
    // A stored level out of range (fewer levels in this build) falls back to the current one.
    int stored = GetWorld().Prefs().GetInt(settingLevelPref, current);
    if (stored < 0 || stored >= count) stored = current;
    if (stored != current) app.SetQualityLevel(stored, false);
    // Three names give 2, the highest index; an empty list gives 0 instead of -1.
    levelCount = std::max(count - 1, 0);
    using Click = Delegate<const Engine::PointerEventData&>;
    if (auto* up = increaseLevel.Get()) up->OnClick(Click::Bind<&QualitySettingsMenu::IncreaseLevel>(*this));
    if (auto* down = decreaseLevel.Get()) down->OnClick(Click::Bind<&QualitySettingsMenu::DecreseLevel>(*this));
}

void QualitySettingsMenu::OnEnable() { SetLevel(GetWorld().GetApplication().QualityLevel()); }

// Stepping from level 0 to 3 thus costs one full switch instead of three.
void QualitySettingsMenu::OnDisable() { GetWorld().GetApplication().SetQualityLevel(targetLevel, true); }

void QualitySettingsMenu::SetLevel(int level) {
    targetLevel = level;
    // With a single level there is nothing to choose: the bar is full.
    const float fill = levelCount > 0 ? static_cast<float>(level) / static_cast<float>(levelCount) : 1.0f;
    // The right anchor sets the bar's width: level 1 with a `levelCount` of 4 puts it at 0.25.
    if (auto* bar = fillProgress.Get()) bar->GetTransform().SetAnchorMax({fill, 1.0f});
    if (auto* text = levelName.Get()) text->SetText(GetLevelName(level));
    GetWorld().Prefs().SetInt(settingLevelPref, level);
}

void QualitySettingsMenu::IncreaseLevel(const Engine::PointerEventData&) {
    if (targetLevel < levelCount) SetLevel(targetLevel + 1);
}

void QualitySettingsMenu::DecreseLevel(const Engine::PointerEventData&) {
    if (targetLevel > 0) SetLevel(targetLevel - 1);
}

std::string QualitySettingsMenu::GetLevelName(int level) const {
    const auto& names = GetWorld().GetApplication().QualityLevelNames();
    // The sign is tested before the cast, which would turn a negative level into a huge index.
    return level >= 0 && static_cast<std::size_t>(level) < names.size() ? names[static_cast<std::size_t>(level)] : std::string();
}

}  // namespace Brenk
