#pragma once
// Something the desktop window draws over the frame and feeds events first:
// the developer overlay. While it is active every frame is drawn (it may
// change on its own); an event it takes does not reach the game.

union SDL_Event;

namespace Engine {

class IWindowOverlay {
public:
    virtual ~IWindowOverlay() = default;
    virtual bool Active() const = 0;
    // True when the overlay took the event.
    virtual bool Feed(const SDL_Event& event) = 0;
    // Draws on the window's renderer after the frame, before it is shown.
    virtual void Render() = 0;
};

}  // namespace Engine
