/*
 * Sizes the glass in Awake, then in Start makes a second camera and a frame as separate objects,
 * which Update moves to the pointer each frame. Because they are not children of this object,
 * OnDestroy has to remove them. The main camera is looked up again each frame and supplies the
 * conversion from pixels to world points; without it only the glass's pixel rectangle follows the
 * pointer.
 */
#include "game/shell/MagnifierGlass.h"

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Camera.h"
#include "engine/physics/LineRenderer.h"
#include "engine/platform/Screen.h"

using Engine::Vec2;
using Engine::Vec3;

void MagnifierGlass::Awake() {
    // The size follows the screen the glass was made on, not later resizes.
    MGWidth = static_cast<float>(GetWorld().GetScreen().Width()) / kScreenShare;
    // Both sides come from the screen's width, so a 1000 by 600 screen gives a glass of 200 by 200
    // pixels.
    MGHeight = MGWidth;
}

void MagnifierGlass::Start() {
    Engine::World& world = GetWorld();
    const Engine::Screen& screen = world.GetScreen();
    Engine::GameObject& cameraObject = world.CreateObject("MagnifyCamera");
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
    magnifyCamera = camera.SelfRef<Engine::Camera>();
    // Half the screen less half the glass centres it: at 1000 by 600 with a 200 pixel glass the
    // corner is at 400, 200.
    MGOX = static_cast<float>(screen.Width()) / 2.0f - MGWidth / 2.0f;
    MG0Y = static_cast<float>(screen.Height()) / 2.0f - MGHeight / 2.0f;
    camera.SetPixelRect({MGOX, MG0Y, MGWidth, MGHeight});
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});

    const Engine::Camera* main = Engine::Camera::Main(world);
    if (main == nullptr) {
        Engine::Log::Error("MagnifierGlass: '" + GetGameObject().Name() + "' finds no main camera; the glass shows nothing");
        return;
    }
    // The engine's cameras are all orthographic.
    camera.SetOrthographicSize(main->OrthographicSize() / kMagnification);
    BuildBorder(*main);
}

void MagnifierGlass::BuildBorder(const Engine::Camera& main) {
    Engine::GameObject& parent = GetWorld().CreateObject("MagnifyBorders");
    magnifyBorders = parent.SelfRef();
    const float x0 = MGOX, y0 = MG0Y, w = MGWidth, h = MGHeight;
    auto at = [&main](float x, float y, float lift) {
        const Vec3 p = WorldPoint(main, {x, y});
        return Vec3{p.x, p.y + lift, kBorderDepth};
    };
    // The side lines reach past the corners by half the width, so the corners are filled.
    const float half = kBorderWidth / 2.0f;
    // With the width at 0.2 the lift is 0.1, so corners at heights -1 and 1 give a side line from
    // -1.1 to 1.1.
    LeftBorder = AddLine(parent, at(x0, y0, -half), at(x0, y0 + h, half));
    TopBorder = AddLine(parent, at(x0, y0 + h, 0.0f), at(x0 + w, y0 + h, 0.0f));
    RightBorder = AddLine(parent, at(x0 + w, y0 + h, half), at(x0 + w, y0, -half));
    BottomBorder = AddLine(parent, at(x0 + w, y0, 0.0f), at(x0, y0, 0.0f));
}

Engine::Ref<Engine::LineRenderer> MagnifierGlass::AddLine(Engine::GameObject& parent, Vec3 from, Vec3 to) {
    Engine::GameObject& object = GetWorld().CreateObject("Line", &parent);
    Engine::LineRenderer& line = object.AddComponent<Engine::LineRenderer>();
    const Vec3 points[2] = {from, to};
    line.SetPositions(points);
    line.SetWidths(kBorderWidth, kBorderWidth);
    line.SetColors(Engine::Color::Black(), Engine::Color::Black());
    // The points are local to the parent chain, so Update can carry all four lines by moving
    // magnifyBorders alone.
    line.SetUseWorldSpace(false);
    return line.SelfRef<Engine::LineRenderer>();
}

Vec3 MagnifierGlass::WorldPoint(const Engine::Camera& main, Vec2 screen) {
    const float depth = main.GetTransform().Position().z;
    const Vec3 p = main.ScreenToWorldPoint({screen, depth});
    // The depth replaces the converted z, so the glass camera ends up at the same z as the main
    // one.
    return {p.x, p.y, depth};
}

void MagnifierGlass::Update() {
    Engine::Camera* camera = magnifyCamera.Get();
    if (camera == nullptr) return;
    const Vec2 pointer = GetWorld().GetInput().MousePosition();
    // The rectangle starts at its lower-left corner, so half the size is taken off to centre it on
    // the pointer.
    camera->SetPixelRect({pointer.x - MGWidth / 2.0f, pointer.y - MGHeight / 2.0f, MGWidth, MGHeight});
    const Engine::Camera* main = Engine::Camera::Main(GetWorld());
    if (main == nullptr) return;
    mousePos = WorldPoint(*main, pointer);
    camera->GetTransform().SetPosition(mousePos);
    // The frame's parent stays at z 0 because the line points already carry kBorderDepth.
    if (Engine::GameObject* borders = magnifyBorders.Get()) borders->GetTransform().SetPosition({mousePos.x, mousePos.y, 0.0f});
}

void MagnifierGlass::OnDestroy() {
    // A camera left behind would go on drawing the glass with nothing moving it.
    if (Engine::Camera* camera = magnifyCamera.Get()) GetWorld().Destroy(camera->GetGameObject());
    if (Engine::GameObject* borders = magnifyBorders.Get()) GetWorld().Destroy(*borders);
}
