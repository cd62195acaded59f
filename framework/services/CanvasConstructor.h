#pragma once
// Builds user-interface trees in code, without object templates: canvases,
// rect objects, layout rows, texts, buttons, two-state toggles with a coloured
// flag, masked scroll views and input fields, each with fixed default looks.
// Objects belong to the scene graph like any other; parenting keeps local
// values. An instance stands for one window: a root stretched over a parent.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/base/Event.h"
#include "engine/core/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Owned.h"
#include "engine/ui/Canvas.h"
#include "framework/services/Delegate.h"
#include "framework/services/SafeEvent.h"

namespace Engine {
class Button;
class Image;
class InputField;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

namespace Brenk {

// Anchor min (x, y) and anchor max (z, w).
struct Anchor4 {
    float x = 0.0f, y = 0.0f, z = 1.0f, w = 1.0f;
};

class CanvasConstructor {
public:
    // The engine's default user-interface font, named on the first text.
    static constexpr std::string_view kDefaultFontName = "Arial.ttf";

    // The toggle's look and its caller's change handler; lives on the toggle object.
    class ChangeToggle final : public Engine::Component {
    public:
        Engine::Image* background = nullptr;  // the flag (target graphic)
        Engine::Text* label = nullptr;
        Engine::Toggle* toggle = nullptr;

        void Set(Engine::Image& background, Engine::Text& label, Engine::Toggle& toggle);
        // Follows the toggle's value changes (until this component goes).
        void Listen();
        // On: green flag on the left half; off: red flag on the right half; then OnChangeEvent.
        void OnChange(bool isOn);
        Engine::Owned<ChangeToggle, SafeEvent<ChangeToggle&, bool>> OnChangeEvent;

    private:
        void OnDestroy() override;
        Engine::ScopedConnection connection_;  // ends with this component
    };

    // A window root `nameObj` stretched over `canvasRect`.
    CanvasConstructor(std::string nameObj, Engine::GameObject& canvasRect);
    Engine::GameObject& baseObject;
    Engine::Transform& baseTran;  // its rect transform

    // ---- Building blocks (rect objects: their transform is the rect transform)
    // A root object with a canvas, a scaler scaling with the screen (expand) and a raycaster.
    static Engine::Canvas& CreateCanvas(std::string nameObj, Engine::RenderMode renderMode,
                                        Engine::GameObject*& rectObject);
    static Engine::GameObject& AddObject(std::string name, Engine::GameObject& parent, Engine::GameObject*& rectObject);
    static Engine::GameObject& AddObject(std::string name, Engine::GameObject& parent, Engine::GameObject*& rectObject,
                                         Anchor4 anchor, Engine::Rect rect, float pivotX, float pivotY);
    static Engine::GameObject& AddObject(std::string name, Engine::GameObject& parent, Anchor4 anchor, Engine::Rect rect,
                                         float pivotX, float pivotY);
    // Layout rows: spacing 7, padding 3 on all sides.
    static Engine::GameObject& AddHorizontal(Engine::GameObject& parent);
    static Engine::GameObject& AddVertical(Engine::GameObject& parent);
    // Black, best fit, centred, in the default font.
    static Engine::Text& AddText(Engine::GameObject& parent, Engine::Vec2 anchorMin, Engine::Vec2 anchorMax, float height);
    static Engine::Text& AddText(Engine::GameObject& parent, Anchor4 anchor, Engine::Rect rect, float pivotX, float pivotY);
    static Engine::Button& AddButton(Engine::GameObject& parent, std::string label, Action onClick);
    // The handler hears later changes only, never the initial state.
    static Engine::Toggle& AddToggle(Engine::GameObject& parent, std::string label, bool isOn,
                                     Delegate<ChangeToggle&, bool> onChange);
    // A vertical scroll view masking its content; returns the content, the view in `viewObject`.
    static Engine::GameObject& AddRectView(Engine::GameObject& parent, float contentHeight, Engine::GameObject*& viewObject);
    static Engine::InputField& AddInputField(Engine::GameObject& parent);

    static const std::string& DefaultFont();
    static void ResetStatic();
};

}  // namespace Brenk
