#pragma once
// A text carousel: shows the localized text of one key after another every 3 s
// of game time, with the matching page toggle on; a toggle switched on jumps
// to its text at once and starts the 3 s over. The two lists have the same length.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"

namespace Engine {
class FieldVisitor;
class Text;
class Toggle;
}  // namespace Engine

class RotatingTextController final : public Engine::Component {
public:
    static constexpr float kPageSeconds = 3.0f;

    std::vector<std::string> _textList;
    std::vector<Engine::Ref<Engine::Toggle>> _toggleList;
    Engine::Ref<Engine::Text> _text;
    int _index = 0;
    void Describe(Engine::FieldVisitor& v);

    // Bound to the toggles' value change.
    void ChangeToggle(Engine::Toggle& now);

private:
    void OnEnable() override;
    void OnDisable() override;
    Engine::Routine Rotate();
    void ShowCurrent();
};
