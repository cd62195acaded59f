#pragma once
// A magnifying glass that follows the pointer: a second camera, a fifth of the
// screen wide and square, shows the scene under the pointer at five times the
// main camera's zoom, framed by four black lines. The camera and the frame are
// made on start and go with the glass.

#include "engine/core/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace Engine {
class Camera;
class FieldVisitor;
class GameObject;
class LineRenderer;
}  // namespace Engine

class MagnifierGlass final : public Engine::Component {
public:
    static constexpr float kScreenShare = 5.0f;    // the glass is the screen's width over this
    static constexpr float kMagnification = 5.0f;  // the main camera's size over the glass camera's
    static constexpr float kBorderWidth = 0.2f;    // world units
    static constexpr float kBorderDepth = -1.0f;

    Engine::Ref<Engine::Camera> magnifyCamera;
    Engine::Ref<Engine::GameObject> magnifyBorders;
    Engine::Ref<Engine::LineRenderer> LeftBorder;
    Engine::Ref<Engine::LineRenderer> TopBorder;
    Engine::Ref<Engine::LineRenderer> RightBorder;
    Engine::Ref<Engine::LineRenderer> BottomBorder;
    // The glass's lower-left corner in screen pixels as placed on start (screen centre), and its size.
    float MGOX = 0.0f;
    float MG0Y = 0.0f;
    float MGWidth = 0.0f;
    float MGHeight = 0.0f;
    // The world point under the pointer, as of the last frame.
    Engine::Vec3 mousePos{};

    void Describe(Engine::FieldVisitor&) {}

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void BuildBorder(const Engine::Camera& main);
    Engine::Ref<Engine::LineRenderer> AddLine(Engine::GameObject& parent, Engine::Vec3 from, Engine::Vec3 to);
    // The world point the main camera shows at a screen point, at the main camera's depth.
    static Engine::Vec3 WorldPoint(const Engine::Camera& main, Engine::Vec2 screen);
};
