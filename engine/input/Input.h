#pragma once
// Input state of the current frame: touches, mouse and keys. A backend (the
// desktop window) or a test feeds events in between frames; the "down" and "up"
// flags of a frame are cleared by the World when the frame ends. With touch
// simulation on (the default), the left mouse button stands in for touch 0
// while no real touch is down.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

enum class Key : std::uint16_t {
    Unknown,
    Escape,  // the back key of phones
    Return, Space, Backspace, Tab, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    Vec2 deltaPosition{};
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

class Input {
public:
    Input();

    // ---- Reading (what components see during a frame)
    bool GetKey(Key key) const { return ValidKey(key) && held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return ValidKey(key) && down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return ValidKey(key) && up_[Index(key)]; }
    bool AnyKeyDown() const { return anyDown_; }
    bool GetMouseButton(int button) const { return ValidButton(button) && mouseHeld_[button]; }
    bool GetMouseButtonDown(int button) const { return ValidButton(button) && mouseDown_[button]; }
    bool GetMouseButtonUp(int button) const { return ValidButton(button) && mouseUp_[button]; }
    Vec2 MousePosition() const { return mousePosition_; }
    float ScrollDelta() const { return scrollDelta_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // Touch by index in [0, TouchCount()).
    const Touch& GetTouch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
    bool SimulateTouchWithMouse() const { return simulateTouch_; }
    void SetSimulateTouchWithMouse(bool on) { simulateTouch_ = on; }

    // ---- Feeding (backends and tests, between frames)
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void SetMousePosition(Vec2 position);
    void PressMouse(int button = 0);
    void ReleaseMouse(int button = 0);
    void Scroll(float delta) { scrollDelta_ += delta; }
    void BeginTouch(int fingerId, Vec2 position);
    void MoveTouch(int fingerId, Vec2 position);
    void EndTouch(int fingerId, bool canceled = false);
    // Forgets every held key, button and touch (focus lost).
    void ReleaseAll();

    // Called by the World after a frame: clears this frame's edges, advances touch phases.
    void EndFrame();

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    static bool ValidButton(int b) { return b >= 0 && b < 3; }
    static bool ValidKey(Key k) { return Index(k) < kKeys; }
    Touch* FindTouch(int fingerId);
    // Only a touch that has not ended or been canceled.
    Touch* FindHeldTouch(int fingerId);
    bool HasRealTouch() const;

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    bool anyDown_ = false;
    std::array<bool, 3> mouseHeld_{};
    std::array<bool, 3> mouseDown_{};
    std::array<bool, 3> mouseUp_{};
    Vec2 mousePosition_{};
    float scrollDelta_ = 0.0f;
    std::vector<Touch> touches_;
    std::vector<int> realTouchIds_;
    bool simulateTouch_ = true;
    bool mouseTouchActive_ = false;
};

}  // namespace Engine
