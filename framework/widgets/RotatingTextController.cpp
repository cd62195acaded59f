/*
 * Drives a text and its page toggles from one index. Rotate shows a page, waits and moves on,
 * while ChangeToggle sets the index from a toggle and restarts Rotate. The code sets toggles
 * without notification, so its own changes do not come back through ChangeToggle.
 */
#include "framework/widgets/RotatingTextController.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/localization/LocalizationManager.h"

void RotatingTextController::Describe(Engine::FieldVisitor& v) {
    v.Field("_textList", _textList).Field("_toggleList", _toggleList).Field("_text", _text);
}

void RotatingTextController::OnEnable() {
    // Rotate needs at least one key: it indexes the list and takes a remainder by its size.
    if (_textList.empty()) return;
    StartRoutine(Rotate());
}

void RotatingTextController::OnDisable() {
    StopAllRoutines();
    // `_index` itself is kept, so the next enable resumes on the same page with a full wait.
    if (_index >= 0 && static_cast<std::size_t>(_index) < _toggleList.size()) {
        if (Engine::Toggle* toggle = _toggleList[static_cast<std::size_t>(_index)].Get()) toggle->SetIsOnWithoutNotify(false);
    }
}

void RotatingTextController::ShowCurrent() {
    const auto i = static_cast<std::size_t>(_index);
    if (Engine::Text* text = _text.Get()) text->SetText(Brenk::LocalizationManager::GetString(_textList[i]));
    // The page toggles act as a group: only the shown page's is on.
    for (std::size_t t = 0; t < _toggleList.size(); ++t) {
        if (Engine::Toggle* toggle = _toggleList[t].Get()) toggle->SetIsOnWithoutNotify(t == i);
    }
}

Engine::Routine RotatingTextController::Rotate() {
    while (true) {
        if (_index < 0 || static_cast<std::size_t>(_index) >= _textList.size()) _index = 0;
        ShowCurrent();
        co_await Engine::WaitSeconds{kPageSeconds};
        // With three keys the index runs 0, 1, 2, 0.
        _index = (_index + 1) % static_cast<int>(_textList.size());
    }
}

void RotatingTextController::ChangeToggle(Engine::Toggle& now) {
    if (!now.IsOn()) return;
    for (std::size_t i = 0; i < _toggleList.size(); ++i) {
        if (_toggleList[i].Get() != &now) continue;
        _index = static_cast<int>(i);
        // Without this, two rotations would advance the same index.
        StopAllRoutines();
        if (GetGameObject().ActiveInHierarchy() && !_textList.empty()) StartRoutine(Rotate());
        return;
    }
}
