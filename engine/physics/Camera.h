#pragma once
// An orthographic camera: it sees a box of 2 * size (height) by 2 * size *
// aspect (width) around its position, looking along +z, turned with its
// object's rotation about z. It draws into its viewport rectangle, a share of
// the screen (the whole screen unless set). Conversions:
//   viewport: (0, 0) bottom-left to (1, 1) top-right of the view, z = depth in front of the camera
//   screen:   pixels of the World's screen, origin bottom-left, z = depth
// The main camera is the first enabled camera (in the order they were enabled)
// whose object is tagged "MainCamera". Its view is the frame itself; every other
// enabled camera draws its view over the frame into its rectangle (CameraViewList).

#include <span>

#include "engine/core/Component.h"
#include "engine/base/Math.h"
#include "engine/physics/Ray.h"

namespace Engine {

class FieldVisitor;
class World;

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // ---- Finding
    static Camera* Main(World& world);
    // Every enabled camera of the world, in the order they were enabled.
    static std::span<Camera* const> All(World& world);

    // ---- Fields
    // Half the visible height in world units; must be above 0 (else refused with a log).
    float OrthographicSize() const { return size_; }
    void SetOrthographicSize(float size);
    // The solid colour the camera clears the screen to, when it has one.
    bool HasClearColor() const { return hasClearColor_; }
    Color ClearColor() const { return clearColor_; }
    void SetClearColor(Color color) {
        clearColor_ = color;
        hasClearColor_ = true;
    }
    // Width over height of the pixel rectangle (1 while it has no height).
    float Aspect() const;

    // ---- Where it draws
    // In shares of the screen from the bottom-left, (0, 0, 1, 1) by default. Not clamped: a
    // rectangle partly off the screen keeps its size and aspect and is cut at the screen's edge.
    Rect ViewportRect() const { return viewport_; }
    void SetViewportRect(Rect viewport);
    // The same rectangle in screen pixels (follows the screen's size). Set on a screen without
    // width or height, it becomes empty.
    Rect PixelRect() const;
    void SetPixelRect(Rect pixels);
    // The world box it sees, upright (the object's rotation not applied); empty with an empty rectangle.
    Rect WorldRect() const;

    // ---- Conversions
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // From the camera's plane through the screen point, along the view (+z).
    Ray ScreenPointToRay(Vec2 screen) const;

    void Describe(FieldVisitor& visitor);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float size_ = 5.0f;
    Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    Color clearColor_{};
    bool hasClearColor_ = false;
};

}  // namespace Engine
