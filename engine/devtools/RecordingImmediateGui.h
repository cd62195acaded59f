#pragma once
// The headless overlay: answers every call as a user who does nothing would
// (buttons unpressed, sliders unmoved), unless a test scripts an answer, and
// keeps what each repaint drew for the test to read.

#include <optional>
#include <string>
#include <vector>

#include "engine/devtools/IImmediateGui.h"

namespace Engine {

class RecordingImmediateGui final : public IImmediateGui {
public:
    enum class Kind { Button, Label, Slider, BeginScroll, EndScroll };
    struct Call {
        Kind kind;
        GuiRect rect;
        std::string text;  // the label or text
        float value = 0.0f;  // the slider's value as given
        float min = 0.0f, max = 0.0f;
    };

    // ---- Scripting (each answer is used once)
    // The next button whose label is exactly `label` reports a press.
    void PressButton(std::string label) { presses_.push_back(std::move(label)); }
    // The next slider answers `value`.
    void MoveSlider(float value) { slider_ = value; }

    // ---- What was drawn: Calls() holds the calls since the last Clear
    const std::vector<Call>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // The first call of the kind whose text starts with `prefix`; null when none.
    const Call* Find(Kind kind, std::string_view prefix) const;
    int fontSize() const { return fontSize_; }

    // ---- IImmediateGui
    bool Button(GuiRect rect, std::string_view label) override;
    void Label(GuiRect rect, std::string_view text) override;
    float HorizontalSlider(GuiRect rect, float value, float min, float max) override;
    Vec2 BeginScrollView(GuiRect view, Vec2 scroll, GuiRect content) override;
    void EndScrollView() override;
    void SetFontSize(int pixels) override { fontSize_ = pixels; }
    // A line is the font size plus a fifth.
    float LineHeight() const override { return static_cast<float>(fontSize_) * 1.2f; }

private:
    std::vector<Call> calls_;
    std::vector<std::string> presses_;
    std::optional<float> slider_;
    int fontSize_ = 13;
};

}  // namespace Engine
