#pragma once
// The immediate-mode overlay on the desktop, drawn with Dear ImGui over the
// window's SDL renderer: each frame with drawers it runs the World's
// ImmediateGuiHost in one transparent full-screen ImGui window. Events reach
// the game as well.

#include <string>
#include <vector>

#include "engine/desktop/IWindowOverlay.h"
#include "engine/devtools/IImmediateGui.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

class World;

class ImGuiOverlay final : public IWindowOverlay, public IImmediateGui {
public:
    ImGuiOverlay(World& world, SDL_Window* window, SDL_Renderer* renderer);
    ~ImGuiOverlay() override;
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    // ---- IWindowOverlay
    bool Active() const override;
    bool Feed(const SDL_Event& event) override;
    void Render() override;

    // ---- IImmediateGui
    bool Button(GuiRect rect, std::string_view label) override;
    void Label(GuiRect rect, std::string_view text) override;
    float HorizontalSlider(GuiRect rect, float value, float min, float max) override;
    Vec2 BeginScrollView(GuiRect view, Vec2 scroll, GuiRect content) override;
    void EndScrollView() override;
    void SetFontSize(int pixels) override;
    float LineHeight() const override;

    // Rich-text tags dropped: "<b>Scale</b>" -> "Scale".
    static std::string PlainText(std::string_view text);

private:
    // Screen pixels (top-left origin) to ImGui's window points, inside the current scroll view.
    float ToPoints(float pixels) const { return pixels / pixelScale_; }
    void Place(GuiRect rect);

    World& world_;
    int nextId_ = 0;
    float pixelScale_ = 1.0f;
    std::vector<float> scrollOriginX_;
    std::vector<float> scrollOriginY_;
    std::string text_;  // reused for labels
};

}  // namespace Engine
