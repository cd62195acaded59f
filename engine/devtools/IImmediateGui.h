#pragma once
// The immediate-mode overlay as a drawer sees it: each call draws one widget
// for this repaint and answers what the user did with it. Rectangles are in
// screen pixels with the origin at the top left. The desktop draws it with
// Dear ImGui; headless, RecordingImmediateGui answers and keeps the calls.

#include <string_view>

#include "engine/base/Math.h"

namespace Engine {

struct GuiRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class IImmediateGui {
public:
    virtual ~IImmediateGui() = default;
    // True in the repaint in which the button was pressed.
    virtual bool Button(GuiRect rect, std::string_view label) = 0;
    // Rich-text tags (<b>, <color=…>) may be shown as plain text.
    virtual void Label(GuiRect rect, std::string_view text) = 0;
    // The value after this repaint's input.
    virtual float HorizontalSlider(GuiRect rect, float value, float min, float max) = 0;
    // A scrolled area over `view` showing `content` (content coordinates) from `scroll`;
    // widgets until EndScrollView are placed in content coordinates. Returns the new scroll.
    virtual Vec2 BeginScrollView(GuiRect view, Vec2 scroll, GuiRect content) = 0;
    virtual void EndScrollView() = 0;
    // The font size of later buttons and labels, in pixels.
    virtual void SetFontSize(int pixels) = 0;
    // The height of one label line at the current font size.
    virtual float LineHeight() const = 0;
};

// Something that draws on the overlay each repaint.
class IImmediateGuiDrawer {
public:
    virtual void OnGUI(IImmediateGui& gui) = 0;

protected:
    ~IImmediateGuiDrawer() = default;
};

}  // namespace Engine
