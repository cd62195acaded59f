/*
 * Turns the engine's immediate-mode calls into Dear ImGui widgets. Render opens a frame and a bare
 * window, then hands itself to the host, whose drawers call back into Button, Label and the rest
 * before the window is closed and drawn. Rectangles arrive in screen pixels and are divided by
 * pixelScale_; scroll offsets and line heights are multiplied by it on the way back. Widget ids
 * come from nextId_ in call order, so drawers that repeat the same calls each frame keep their
 * ImGui state.
 */
#include "engine/desktop/ImGuiOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>

#include "engine/core/SystemTable.h"
#include "engine/core/World.h"
#include "engine/devtools/ImmediateGuiHost.h"

namespace Engine {

ImGuiOverlay::ImGuiOverlay(World& world, SDL_Window* window, SDL_Renderer* renderer) : world_(world) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlay is kept between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
    text_.reserve(512);
}

ImGuiOverlay::~ImGuiOverlay() {
    // Both backends keep their data in the ImGui context, so the context goes last.
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiOverlay::Active() const {
    const auto* host = world_.Systems().Find<ImmediateGuiHost>();
    return host != nullptr && !host->Empty();
}

bool ImGuiOverlay::Feed(const SDL_Event& event) {
    if (!Active()) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    // The game hears the pointer too (its drawers follow the game's input, the test button's
    // drag among them), as widgets of an immediate-mode overlay do on the phones.
    return false;
}

void ImGuiOverlay::Render() {
    // The backends go first: they fill in the display size and scale that ImGui::NewFrame and the
    // lines below read.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const ImGuiIO& io = ImGui::GetIO();
    // With a scale of 2, pixel 200 becomes point 100. A scale of zero falls back to 1, as ToPoints
    // divides by it.
    pixelScale_ = io.DisplayFramebufferScale.x > 0.0f ? io.DisplayFramebufferScale.x : 1.0f;
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::Begin("##developer-overlay", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse);
    nextId_ = 0;
    scrollOriginX_.clear();
    scrollOriginY_.clear();
    world_.Systems().Get<ImmediateGuiHost>().Draw(*this);
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiOverlay::Place(GuiRect rect) {
    ImGui::SetCursorPos(ImVec2(ToPoints(rect.x), ToPoints(rect.y)));
}

bool ImGuiOverlay::Button(GuiRect rect, std::string_view label) {
    Place(rect);
    // The number keeps two buttons with the same label apart.
    ImGui::PushID(nextId_++);
    // The copy adds the terminating null that a string_view lacks. ImGui hides text after "##" but
    // still hashes it, so an empty label gets a usable id.
    text_.assign(label.empty() ? std::string_view("##empty") : label);
    const bool pressed = ImGui::Button(text_.c_str(), ImVec2(ToPoints(rect.width), ToPoints(rect.height)));
    ImGui::PopID();
    return pressed;
}

void ImGuiOverlay::Label(GuiRect rect, std::string_view text) {
    Place(rect);
    text_ = PlainText(text);
    // Wraps at the rectangle's right edge; its height does not limit the text.
    ImGui::PushTextWrapPos(ToPoints(rect.x + rect.width));
    ImGui::TextUnformatted(text_.data(), text_.data() + text_.size());
    ImGui::PopTextWrapPos();
}

float ImGuiOverlay::HorizontalSlider(GuiRect rect, float value, float min, float max) {
    Place(rect);
    ImGui::PushID(nextId_++);
    ImGui::SetNextItemWidth(ToPoints(rect.width));
    float v = value;
    // ImGui rounds a dragged value to the shown format, so it moves in steps of 0.1.
    ImGui::SliderFloat("##slider", &v, min, max, "%.1f");
    ImGui::PopID();
    return v;
}

Vec2 ImGuiOverlay::BeginScrollView(GuiRect view, Vec2 scroll, GuiRect content) {
    Place(view);
    // This id stays pushed until EndScrollView, so the two calls must be paired.
    ImGui::PushID(nextId_++);
    ImGui::BeginChild("##scroll", ImVec2(ToPoints(view.width), ToPoints(view.height)), false);
    if (ImGui::IsWindowAppearing() || scroll.y != ImGui::GetScrollY() * pixelScale_) ImGui::SetScrollY(ToPoints(scroll.y));
    // The content's extent, so the child scrolls over all of it.
    ImGui::SetCursorPos(ImVec2(ToPoints(content.width), ToPoints(content.height)));
    ImGui::Dummy(ImVec2(0.0f, 0.0f));
    // SetScrollY takes effect when the child next begins, so this is the offset used in this
    // frame, not the one just requested.
    return {ImGui::GetScrollX() * pixelScale_, ImGui::GetScrollY() * pixelScale_};
}

void ImGuiOverlay::EndScrollView() {
    ImGui::EndChild();
    ImGui::PopID();
}

void ImGuiOverlay::SetFontSize(int pixels) {
    // 26 pixels at a pixelScale_ of 2 are 13 points, a font scale of 1. The floor of 0.5 also
    // catches zero and negative sizes.
    ImGui::SetWindowFontScale(std::max(0.5f, ToPoints(static_cast<float>(pixels)) / 13.0f));
}

float ImGuiOverlay::LineHeight() const { return ImGui::GetTextLineHeightWithSpacing() * pixelScale_; }

// Drops only the tags matched below, in lower case; other text stays as it is. "1 < 2 <b>x</b>"
// gives "1 < 2 x": the first '<' finds a '>' further on, but what lies between is no known tag.
std::string ImGuiOverlay::PlainText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            const std::string_view tag = close == std::string_view::npos ? std::string_view{} : text.substr(i + 1, close - i - 1);
            const std::string_view name = tag.starts_with('/') ? tag.substr(1) : tag;
            if (name == "b" || name == "i" || name.starts_with("color") || name.starts_with("size")) {
                // An unclosed '<' has an empty name and cannot get here, so close is a real
                // position. The loop's increment then steps past the '>'.
                i = close;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace Engine
