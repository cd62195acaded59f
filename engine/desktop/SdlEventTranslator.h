#pragma once
// Turns SDL events into the engine's input and application state: the mouse
// (standing in for touch 0 through Input), touches, keys (Escape and the
// phone back key as the back key), focus and minimise as application focus
// and pause, resizes as the screen size, and a window close as a quit request.
// Window coordinates (y down, window points) become screen pixels (y up).
//
// A press released before the frame that would see it (a quick tap) has its
// release held back to the next batch of events, so the game sees the press
// begin in one frame and end in the next instead of only its end.

#include <array>
#include <cstdint>

union SDL_Event;

namespace Engine {

class World;
enum class Key : std::uint16_t;

class SdlEventTranslator {
public:
    explicit SdlEventTranslator(World& world) : world_(world) {}

    // Window points to drawable pixels (HiDPI windows have more pixels than points).
    void SetPixelScale(float x, float y) { scaleX_ = x; scaleY_ = y; }
    // Call before each batch of events (once per frame): releases held back from the last batch happen now.
    void BeginEvents();
    void Feed(const SDL_Event& event);

    static Key TranslateKey(std::int32_t sdlKeycode);

private:
    int TouchSlot(std::int64_t fingerId, bool claim);

    World& world_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    bool minimised_ = false;
    std::array<bool, 3> pressedInBatch_{};
    std::array<bool, 3> heldRelease_{};
    // SDL finger ids are large numbers; the engine's are small, reused once a finger lifts.
    std::array<std::int64_t, 10> fingers_{};
    std::array<bool, 10> fingerUsed_{};
    std::array<bool, 10> fingerBeganInBatch_{};
    std::array<bool, 10> fingerHeldEnd_{};
};

}  // namespace Engine
