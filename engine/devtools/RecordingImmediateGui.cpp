/*
 * Records each widget call and answers it from scripted input: presses_ is searched by label and
 * slider_ holds one pending value.
 */
#include "engine/devtools/RecordingImmediateGui.h"

#include <algorithm>

namespace Engine {

const RecordingImmediateGui::Call* RecordingImmediateGui::Find(Kind kind, std::string_view prefix) const {
    for (const Call& c : calls_)
        if (c.kind == kind && std::string_view(c.text).starts_with(prefix)) return &c;
    return nullptr;
}

bool RecordingImmediateGui::Button(GuiRect rect, std::string_view label) {
    calls_.push_back({Kind::Button, rect, std::string(label)});
    const auto it = std::find(presses_.begin(), presses_.end(), label);
    if (it == presses_.end()) return false;
    // Removes one match, so a label scripted twice answers two button calls.
    presses_.erase(it);
    return true;
}

void RecordingImmediateGui::Label(GuiRect rect, std::string_view text) {
    calls_.push_back({Kind::Label, rect, std::string(text)});
}

float RecordingImmediateGui::HorizontalSlider(GuiRect rect, float value, float min, float max) {
    calls_.push_back({Kind::Slider, rect, {}, value, min, max});
    if (!slider_) return value;
    // A scripted 15 in a range of 0 to 10 answers 10; the recorded call keeps the value passed in.
    const float moved = std::clamp(*slider_, min, max);
    slider_.reset();
    return moved;
}

Vec2 RecordingImmediateGui::BeginScrollView(GuiRect view, Vec2 scroll, GuiRect content) {
    // The content height goes into value; the scroll comes back unchanged.
    calls_.push_back({Kind::BeginScroll, view, {}, content.height});
    return scroll;
}

void RecordingImmediateGui::EndScrollView() {
    calls_.push_back({Kind::EndScroll, {}});
}

}  // namespace Engine
