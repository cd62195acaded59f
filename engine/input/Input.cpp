/*
 * Turns key, mouse and touch events into state that stays readable for one frame. Feeding calls
 * set held flags, one-frame edges and touch phases; EndFrame then clears the edges and drops
 * finished touches. The left mouse button can feed the same touch list as real fingers.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr int kMouseTouchId = 0;
}

Input::Input() {
    touches_.reserve(10);
    realTouchIds_.reserve(10);
}

void Input::PressKey(Key key) {
    if (!ValidKey(key)) return;
    const auto i = Index(key);
    // A repeated press of a held key makes no second down edge. A press and release within one
    // frame leaves both edges set, though the key is no longer held.
    if (!held_[i]) {
        down_[i] = true;
        anyDown_ = true;
    }
    held_[i] = true;
}

void Input::ReleaseKey(Key key) {
    if (!ValidKey(key)) return;
    const auto i = Index(key);
    if (held_[i]) up_[i] = true;
    held_[i] = false;
}

// Also finds a touch that has ended but is still listed until EndFrame.
Touch* Input::FindTouch(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* Input::FindHeldTouch(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

bool Input::HasRealTouch() const { return !realTouchIds_.empty(); }

void Input::SetMousePosition(Vec2 position) {
    const Vec2 delta = position - mousePosition_;
    mousePosition_ = position;
    if (mouseTouchActive_) {
        if (Touch* t = FindHeldTouch(kMouseTouchId)) {
            if (delta.x != 0.0f || delta.y != 0.0f) {
                t->deltaPosition += delta;
                // Began stays until EndFrame, so readers see the start of the touch; movement in
                // that frame shows only in deltaPosition.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            t->position = position;
        }
    }
}

void Input::PressMouse(int button) {
    if (!ValidButton(button)) return;
    if (!mouseHeld_[button]) {
        mouseDown_[button] = true;
        anyDown_ = true;
    }
    mouseHeld_[button] = true;
    if (button == 0 && simulateTouch_ && !HasRealTouch() && !mouseTouchActive_) {
        mouseTouchActive_ = true;
        touches_.push_back({kMouseTouchId, TouchPhase::Began, mousePosition_, {}});
    }
}

void Input::ReleaseMouse(int button) {
    if (!ValidButton(button)) return;
    if (mouseHeld_[button]) mouseUp_[button] = true;
    mouseHeld_[button] = false;
    if (button == 0 && mouseTouchActive_) {
        if (Touch* t = FindHeldTouch(kMouseTouchId)) t->phase = TouchPhase::Ended;
        mouseTouchActive_ = false;
    }
}

void Input::BeginTouch(int fingerId, Vec2 position) {
    // A finger that lands again before EndFrame still has its old entry, which is restarted in
    // place, not listed twice.
    if (Touch* t = FindTouch(fingerId)) {
        t->phase = TouchPhase::Began;
        t->position = position;
        t->deltaPosition = {};
    } else {
        touches_.push_back({fingerId, TouchPhase::Began, position, {}});
    }
    if (std::find(realTouchIds_.begin(), realTouchIds_.end(), fingerId) == realTouchIds_.end())
        realTouchIds_.push_back(fingerId);
    anyDown_ = true;
}

void Input::MoveTouch(int fingerId, Vec2 position) {
    // A move after the end (or for an unknown finger) has no touch to move.
    Touch* t = FindHeldTouch(fingerId);
    if (t == nullptr) return;
    // Moves add up over the frame: from x 10 to 13 and then to 17 gives a delta of 7.
    t->deltaPosition += position - t->position;
    t->position = position;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::EndTouch(int fingerId, bool canceled) {
    Touch* t = FindTouch(fingerId);
    if (t == nullptr) return;
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    std::erase(realTouchIds_, fingerId);
}

void Input::ReleaseAll() {
    for (std::size_t i = 0; i < kKeys; ++i) {
        if (held_[i]) up_[i] = true;
        held_[i] = false;
    }
    // ReleaseMouse also closes the simulated touch as Ended; the next line turns that into
    // Canceled along with the others.
    for (int b = 0; b < 3; ++b) ReleaseMouse(b);
    for (auto& t : touches_) t.phase = TouchPhase::Canceled;
    realTouchIds_.clear();
}

void Input::EndFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    anyDown_ = false;
    scrollDelta_ = 0.0f;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Whatever is left is still down. It counts as Stationary with no delta until another move
    // arrives.
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

}  // namespace Engine
