#pragma once
// Chooses the engine's quality level: the choice is stored at once under
// "QualitySettingsLevel" and applied (with its expensive changes) when the menu
// closes. A stored level is put back on creation without them.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class Text;
}  // namespace Engine

namespace Brenk {

class PointerClickHandler;

class QualitySettingsMenu : public Engine::Component {
public:
    static constexpr std::string_view settingLevelPref = "QualitySettingsLevel";

    Engine::Ref<Engine::Text> levelName;
    Engine::Ref<Engine::GameObject> fillProgress;
    Engine::Ref<PointerClickHandler> increaseLevel;
    Engine::Ref<PointerClickHandler> decreaseLevel;
    int targetLevel = 0;
    int levelCount = 0;  // the highest level's index

    void SetLevel(int level);
    void IncreaseLevel(const Engine::PointerEventData& data);
    void DecreseLevel(const Engine::PointerEventData& data);
    // The engine's name of the level by default.
    virtual std::string GetLevelName(int level) const;
    void Describe(Engine::FieldVisitor& v);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Brenk
