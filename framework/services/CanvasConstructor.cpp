/*
 * Builds user interface objects in code: a canvas, then children such as text, buttons, toggles,
 * scroll views and input fields under a given parent. The child builders rest on MakeChild, which
 * creates the object and gives it a rectangle; they then add components and return a reference for
 * the caller to configure further. Labels made by AddText share the font name that DefaultFont
 * keeps in the World's state.
 */
#include "framework/services/CanvasConstructor.h"

#include <optional>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/services/StaticState.h"

namespace Brenk {
namespace {

// The default font's name, named on the first text; in the World's framework state.
struct Fonts {
    std::optional<std::string> defaultFont;
};

// Scales 0 to 255 channels to 0 to 1 without clamping, so 175 becomes about 0.69.
constexpr Engine::Color Rgba(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

// The child is created in its parent's World, not in the current static one, so the two cannot end
// up in different Worlds.
Engine::GameObject& MakeChild(std::string name, Engine::GameObject& parent) {
    Engine::GameObject& o = parent.GetWorld().CreateObject(std::move(name), &parent);
    o.GetTransform().MakeRect();
    return o;
}

// Group must offer SetSpacing and SetPadding; the two public row builders differ only in this type
// and the name.
template <class Group>
Engine::GameObject& AddRow(Engine::GameObject& parent, const char* name) {
    Engine::GameObject& o = MakeChild(name, parent);
    auto& group = o.AddComponent<Group>();
    group.SetSpacing(7.0f);
    group.SetPadding(Engine::RectOffset{3.0f, 3.0f, 3.0f, 3.0f});
    return o;
}

}  // namespace

CanvasConstructor::CanvasConstructor(std::string nameObj, Engine::GameObject& canvasRect)
    : baseObject(MakeChild(std::move(nameObj), canvasRect)), baseTran(baseObject.GetTransform()) {
    // Anchors at opposite corners with a zero size delta make the base object cover its whole
    // parent.
    baseTran.SetSizeDelta({0.0f, 0.0f});
    baseTran.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
}

// Makes a root object in the current World; rectObject receives the object that holds the canvas,
// so the caller can add children to it.
Engine::Canvas& CanvasConstructor::CreateCanvas(std::string nameObj, Engine::RenderMode renderMode,
                                                Engine::GameObject*& rectObject) {
    Engine::GameObject& o = StaticState::World().CreateObject(std::move(nameObj));
    o.GetTransform().MakeRect();
    rectObject = &o;
    auto& canvas = o.AddComponent<Engine::Canvas>();
    canvas.SetRenderMode(renderMode);
    auto& scaler = o.AddComponent<Engine::CanvasScaler>();
    scaler.SetScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    scaler.SetScreenMatchMode(Engine::ScreenMatchMode::Expand);
    o.AddComponent<Engine::GraphicRaycaster>();
    return canvas;
}

Engine::GameObject& CanvasConstructor::AddObject(std::string name, Engine::GameObject& parent,
                                                 Engine::GameObject*& rectObject) {
    Engine::GameObject& o = MakeChild(std::move(name), parent);
    rectObject = &o;
    return o;
}

// anchor packs the minimum corner in x, y and the maximum in z, w. The width and height of rect
// become the size delta, so on an axis where the anchors differ they are added to the anchored
// span, and 0 keeps that span.
Engine::GameObject& CanvasConstructor::AddObject(std::string name, Engine::GameObject& parent,
                                                 Engine::GameObject*& rectObject, Anchor4 anchor, Engine::Rect rect,
                                                 float pivotX, float pivotY) {
    Engine::GameObject& o = AddObject(std::move(name), parent, rectObject);
    Engine::Transform& t = rectObject->GetTransform();
    t.SetPivot({pivotX, pivotY});
    t.SetAnchors({anchor.x, anchor.y}, {anchor.z, anchor.w});
    t.SetAnchoredPosition({rect.x, rect.y});
    t.SetSizeDelta({rect.width, rect.height});
    return o;
}

Engine::GameObject& CanvasConstructor::AddObject(std::string name, Engine::GameObject& parent, Anchor4 anchor,
                                                 Engine::Rect rect, float pivotX, float pivotY) {
    Engine::GameObject* unused = nullptr;
    return AddObject(std::move(name), parent, unused, anchor, rect, pivotX, pivotY);
}

Engine::GameObject& CanvasConstructor::AddHorizontal(Engine::GameObject& parent) {
    return AddRow<Engine::HorizontalLayoutGroup>(parent, "Horizontal");
}

Engine::GameObject& CanvasConstructor::AddVertical(Engine::GameObject& parent) {
    return AddRow<Engine::VerticalLayoutGroup>(parent, "Vertical");
}

// The rectangle's width is 0, so the width comes from the anchors alone; height is added to the
// anchored height.
Engine::Text& CanvasConstructor::AddText(Engine::GameObject& parent, Engine::Vec2 anchorMin, Engine::Vec2 anchorMax,
                                         float height) {
    return AddText(parent, Anchor4{anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y}, Engine::Rect{0, 0, 0, height},
                   0.5f, 0.5f);
}

Engine::Text& CanvasConstructor::AddText(Engine::GameObject& parent, Anchor4 anchor, Engine::Rect rect, float pivotX,
                                         float pivotY) {
    Engine::GameObject& o = AddObject("Text", parent, anchor, rect, pivotX, pivotY);
    auto& text = o.AddComponent<Engine::Text>();
    text.SetFont(DefaultFont());
    text.SetBestFit(true);
    text.SetColor(Engine::Color::Black());
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    return text;
}

Engine::Button& CanvasConstructor::AddButton(Engine::GameObject& parent, std::string label, Action onClick) {
    Engine::GameObject* made = nullptr;
    Engine::GameObject& o = AddObject("Button", parent, made);
    o.AddComponent<Engine::Image>().SetColor(Rgba(255, 255, 255, 175));
    auto& button = o.AddComponent<Engine::Button>();
    AddText(o, {0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f).SetText(std::move(label));
    // The callback captures its own copy of onClick, so it stays valid after this call. An empty
    // delegate is not connected.
    if (onClick) button.OnClick().Connect([onClick] { onClick(); });
    return button;
}

// Must come before Listen and OnChange: Listen does nothing without a toggle, and OnChange uses
// background without a null test.
void CanvasConstructor::ChangeToggle::Set(Engine::Image& bg, Engine::Text& text, Engine::Toggle& t) {
    background = &bg;
    label = &text;
    toggle = &t;
    toggle->SetTargetGraphic(background);
}

void CanvasConstructor::ChangeToggle::Listen() {
    // A zero handle means no connection yet, so repeated calls do not subscribe twice.
    if (toggle != nullptr && connection_.Handle() == 0)
        connection_ = toggle->OnValueChanged().ConnectScoped([this](bool on) { OnChange(on); });
}

// Shows the state by moving the flag: the left half in green when on, the right half in red when
// off. OnChangeEvent fires last, so its handlers see the updated look.
void CanvasConstructor::ChangeToggle::OnChange(bool isOn) {
    Engine::Transform& flag = background->GetTransform();
    if (isOn) {
        flag.SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
        background->SetColor(Rgba(150, 220, 160, 255));
    } else {
        flag.SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
        background->SetColor(Rgba(215, 160, 160, 255));
    }
    if (OnChangeEvent) OnChangeEvent.Invoke(*this, isOn);
}

void CanvasConstructor::ChangeToggle::OnDestroy() {
    // The connected callback captures this, so it must end with the component.
    connection_.Disconnect();
}

Engine::Toggle& CanvasConstructor::AddToggle(Engine::GameObject& parent, std::string label, bool isOn,
                                             Delegate<ChangeToggle&, bool> onChange) {
    Engine::GameObject* made = nullptr;
    Engine::GameObject& o = AddObject("Toggle", parent, made);
    o.AddComponent<Engine::Image>().SetColor(Engine::Color{0.8f, 0.8f, 0.8f, 1.0f});
    auto& toggle = o.AddComponent<Engine::Toggle>();
    toggle.SetTransition(Engine::SelectableTransition::None);

    Engine::GameObject& flag = MakeChild("Flag", o);
    // With a zero size delta the flag's size comes wholly from the anchors that OnChange sets.
    flag.GetTransform().SetSizeDelta({0.0f, 0.0f});
    auto& flagImage = flag.AddComponent<Engine::Image>();
    Engine::Text& text = AddText(o, {0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f);
    text.SetText(std::move(label));

    auto& change = o.AddComponent<ChangeToggle>();
    change.Set(flagImage, text, toggle);
    // The initial state is laid out before any listener exists.
    toggle.SetIsOnWithoutNotify(isOn);
    change.Listen();
    // The silent assignment above raised no event, so the look is set by a direct call. onChange
    // is added afterwards and is therefore not called for the initial state.
    change.OnChange(isOn);
    change.OnChangeEvent += onChange;
    return toggle;
}

// Returns the content object, where callers add their items, while viewObject receives the visible
// frame. The view is its own viewport and also carries the mask.
Engine::GameObject& CanvasConstructor::AddRectView(Engine::GameObject& parent, float contentHeight,
                                                  Engine::GameObject*& viewObject) {
    Engine::GameObject& view = AddObject("RectView", parent, viewObject);
    view.GetTransform().SetPivot({0.5f, 1.0f});
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetViewport(&view);
    view.AddComponent<Engine::Image>().SetColor(Engine::Color{0.8f, 0.8f, 0.8f, 0.3f});
    view.AddComponent<Engine::RectMask>();

    Engine::GameObject& content = MakeChild("Content", view);
    Engine::Transform& ct = content.GetTransform();
    // Pivot and anchors at the top edge make a larger contentHeight extend the content downwards,
    // while its width follows the view.
    ct.SetPivot({0.5f, 1.0f});
    ct.SetSizeDelta({0.0f, contentHeight});
    ct.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    scroll.SetContent(&content);
    return content;
}

Engine::InputField& CanvasConstructor::AddInputField(Engine::GameObject& parent) {
    Engine::GameObject* made = nullptr;
    Engine::GameObject& o = AddObject("InputField", parent, made);
    o.AddComponent<Engine::Image>();
    auto& field = o.AddComponent<Engine::InputField>();
    Engine::Text& text = AddText(o, {0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f);
    // Markup typed by the user is shown as plain text.
    text.SetRichText(false);
    field.SetTextComponent(&text);
    field.SetTransition(Engine::SelectableTransition::None);
    return field;
}

// Stores the name on first use and returns a reference into the World's state, which ResetStatic
// invalidates.
const std::string& CanvasConstructor::DefaultFont() {
    auto& font = StaticState::Part<Fonts>().defaultFont;
    if (!font) font = std::string(kDefaultFontName);
    return *font;
}

void CanvasConstructor::ResetStatic() {
    if (Fonts* fonts = StaticState::FindPart<Fonts>()) fonts->defaultFont.reset();
}

}  // namespace Brenk
