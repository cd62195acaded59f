/*
 * Turns SDL events into calls on the world's input, screen, application and event system.
 * BeginEvents must run before each batch of Feed calls, because it delivers the releases the
 * previous batch held back. A mouse button or finger that goes down and up within one batch thus
 * stays down until the next one, so a quick tap can still be noticed. Fingers keep a fixed slot
 * from touch to end, and that slot is the index the input sees.
 */
#include "engine/desktop/SdlEventTranslator.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

// Works by offset inside each range, so the letters, digits and function keys in Key must stay
// consecutive and in this order: SDLK_c is two past SDLK_a and becomes Key::A + 2.
Key SdlEventTranslator::TranslateKey(std::int32_t k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        // The back button on Android arrives as this key and acts as Escape.
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::Unknown;
    }
}

// Looks for the finger's existing slot before taking a free one, so one finger cannot hold two.
// Only a finger going down claims; motion and lifting pass false and get -1 for a finger that is
// not followed.
int SdlEventTranslator::TouchSlot(std::int64_t fingerId, bool claim) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == fingerId) return static_cast<int>(i);
    if (!claim) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = fingerId;
            return static_cast<int>(i);
        }
    return -1;  // more fingers than the game follows
}

void SdlEventTranslator::BeginEvents() {
    Input& in = world_.GetInput();
    for (int b = 0; b < 3; ++b) {
        // Indexes 0 to 2 are left, right and middle, as numbered by the button lambda in Feed.
        if (heldRelease_[static_cast<std::size_t>(b)]) in.ReleaseMouse(b);
        heldRelease_[static_cast<std::size_t>(b)] = false;
    }
    pressedInBatch_.fill(false);
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingerHeldEnd_[i]) {
            in.EndTouch(static_cast<int>(i));
            // The slot is freed only once the end is delivered; freed earlier, a new finger could
            // take it and have its touch ended instead.
            fingerUsed_[i] = false;
        }
        fingerHeldEnd_[i] = false;
    }
    fingerBeganInBatch_.fill(false);
}

void SdlEventTranslator::Feed(const SDL_Event& e) {
    Input& in = world_.GetInput();
    const Screen& screen = world_.GetScreen();
    auto fromWindow = [&](int x, int y) {
        // Window y runs down and screen y runs up. With a scale of 1 and a height of 720, y = 20
        // becomes 700.
        return Vec2{static_cast<float>(x) * scaleX_, static_cast<float>(screen.Height()) - static_cast<float>(y) * scaleY_};
    };
    auto fromTouch = [&](float x, float y) {
        // SDL gives touches as shares of the window: (0.25, 0.25) on an 800 x 600 screen becomes
        // (200, 450).
        return Vec2{x * static_cast<float>(screen.Width()), (1.0f - y) * static_cast<float>(screen.Height())};
    };
    auto button = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; };

    switch (e.type) {
        case SDL_QUIT: world_.GetApplication().Quit(); break;
        case SDL_MOUSEMOTION:
            // Motion that SDL makes up from a touch is dropped, as for the buttons below, or one
            // finger would also move the mouse.
            if (e.motion.which != SDL_TOUCH_MOUSEID) in.SetMousePosition(fromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch events carry it already
            const int b = button(e.button.button);
            if (b < 0) break;
            const auto bi = static_cast<std::size_t>(b);
            in.SetMousePosition(fromWindow(e.button.x, e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (heldRelease_[bi]) break;  // down, up, down in one batch: still the one press
                in.PressMouse(b);
                pressedInBatch_[bi] = true;
            } else if (pressedInBatch_[bi]) {
                // Releasing now would undo the press before the batch is over, so it waits for the
                // next BeginEvents. After a second click in the same batch this is merely set
                // again, giving one press and one release.
                heldRelease_[bi] = true;
            } else {
                // The press came in an earlier batch, so the release can go through at once.
                in.ReleaseMouse(b);
            }
            break;
        }
        case SDL_MOUSEWHEEL: in.Scroll(static_cast<float>(e.wheel.y)); break;
        case SDL_TEXTINPUT:
            // Typed text goes to the focused input field through the world's event system.
            if (EventSystem* events = EventSystem::Find(world_)) events->FeedText(e.text.text);
            break;
        case SDL_FINGERDOWN: {
            const int slot = TouchSlot(e.tfinger.fingerId, true);
            // With the slots full, the finger is ignored; its later motion and lifting find no
            // slot either.
            if (slot < 0) break;
            in.BeginTouch(slot, fromTouch(e.tfinger.x, e.tfinger.y));
            fingerBeganInBatch_[static_cast<std::size_t>(slot)] = true;
            break;
        }
        case SDL_FINGERMOTION: {
            const int slot = TouchSlot(e.tfinger.fingerId, false);
            if (slot >= 0) in.MoveTouch(slot, fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            const int slot = TouchSlot(e.tfinger.fingerId, false);
            if (slot < 0) break;
            const auto si = static_cast<std::size_t>(slot);
            // Applies the last position before the end, so the touch finishes where the finger
            // left.
            in.MoveTouch(slot, fromTouch(e.tfinger.x, e.tfinger.y));
            if (fingerBeganInBatch_[si]) {
                fingerHeldEnd_[si] = true;  // keeps its slot until the end is delivered
                break;
            }
            in.EndTouch(slot);
            fingerUsed_[si] = false;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key keeps sending key-down events; only the first is a press.
            if (e.key.repeat != 0) break;
            const Key k = TranslateKey(e.key.keysym.sym);
            if (k == Key::Unknown) break;
            if (e.type == SDL_KEYDOWN) in.PressKey(k);
            else in.ReleaseKey(k);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: world_.SendApplicationFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys and buttons released elsewhere never come back as events.
                    in.ReleaseAll();
                    // Everything was just released, so slots are freed and held ends dropped;
                    // otherwise the next BeginEvents would deliver them a second time. A finger
                    // still down is then ignored until it touches again.
                    fingerUsed_.fill(false);
                    heldRelease_.fill(false);
                    fingerHeldEnd_.fill(false);
                    world_.SendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag pairs each pause with one resume. A window that is maximised
                    // without having been minimised sends nothing.
                    if (!minimised_) world_.SendApplicationPause(true);
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimised_) world_.SendApplicationPause(false);
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Uses the same scales as the mouse mapping, so pointer positions and screen
                    // size stay in the same units: 800 at a scale of 2 gives 1600.
                    world_.GetScreen().SetSize(static_cast<int>(static_cast<float>(e.window.data1) * scaleX_),
                                               static_cast<int>(static_cast<float>(e.window.data2) * scaleY_));
                    break;
                case SDL_WINDOWEVENT_CLOSE: world_.GetApplication().Quit(); break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace Engine
