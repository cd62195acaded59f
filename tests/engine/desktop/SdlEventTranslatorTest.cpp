/*
 * Feeds hand-made SDL events to the translator and checks what the world's input, screen and
 * application report afterwards. The small builder functions fill in just the event fields the
 * tests need, so no window or device is involved. A frame is played as BeginEvents, then Feed for
 * each event, then a harness step that moves the input on; some tests leave out BeginEvents where
 * no held-back release matters. SDL counts y from the top and the engine from the bottom, so
 * expected positions are flipped against the 720 high default screen.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "engine/desktop/SdlEventTranslator.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

using namespace Engine;

namespace {

// Keeps the callbacks in one list in the order they arrive, so a test can check both their
// sequence and that repeated window events add nothing.
struct AppEvents : Component {
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

// a and b are only used for size changes, where SDL puts the new width in data1 and the height in
// data2.
SDL_Event Window(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

// Motion and button events are different members of the SDL_Event union, so the fields must be
// written through the member that matches the type. Passing SDL_TOUCH_MOUSEID as which marks a
// mouse event that SDL made up from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

// x and y are fractions of the window from 0 to 1, counted from the top left, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class TranslatorTest : public ::testing::Test {
protected:
    // h must stay first, because the translator and the input reference are both taken from its
    // world.
    Testing::Harness h;
    SdlEventTranslator t{h.GetWorld()};
    Input& in = h.GetWorld().GetInput();
};

TEST_F(TranslatorTest, MouseBecomesTouchZeroWithYUp) {
    t.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 20));  // 20 points below the top of a 720 high screen
    EXPECT_EQ(in.MousePosition(), Vec2(100, 700));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    h.Step();
    // Starts a new batch of events after the step. The press was in an earlier frame, so the
    // release fed next takes effect at once.
    t.BeginEvents();
    t.Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 20));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    t.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(in.GetMouseButtonDown(1));
}

TEST_F(TranslatorTest, TapShorterThanAFrameBeginsInOneFrameAndEndsInTheNext) {
    t.BeginEvents();
    // Press and release arrive in the same batch, for the mouse and for a finger. If both took
    // effect now, a game polling once a frame could miss the tap, so the release waits.
    t.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    t.Feed(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    t.Feed(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    t.Feed(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    ASSERT_EQ(in.TouchCount(), 1) << "a real touch takes over from the mouse";
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    h.Step();
    // The waiting release is delivered here, with no new event fed. One more step and the ended
    // touch is gone from the list.
    t.BeginEvents();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    h.Step();
    t.BeginEvents();
    EXPECT_EQ(in.TouchCount(), 0);
    // A slow press is released at once.
    t.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    h.Step();
    t.BeginEvents();
    t.Feed(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
}

TEST_F(TranslatorTest, HiDpiScaleAndSynthesizedTouchMouseIgnored) {
    t.SetPixelScale(2, 2);
    // Scaled by 2, the point (50, 10) becomes pixel (100, 20), and 720 - 20 gives 700. The scale
    // has to be applied before the flip.
    t.Feed(Mouse(SDL_MOUSEMOTION, 50, 10));
    EXPECT_EQ(in.MousePosition(), Vec2(100, 700));
    t.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(in.GetMouseButton(0)) << "a touch must not be counted twice";
}

TEST_F(TranslatorTest, FingersGetSmallIdsReusedAfterLifting) {
    t.Feed(Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.25f));
    t.Feed(Finger(SDL_FINGERDOWN, 123, 0.1f, 0.1f));
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    // On a 1280 x 720 screen 0.5 gives x = 640, and 0.25 is 180 from the top, so y = 720 - 180 =
    // 540.
    EXPECT_EQ(in.GetTouch(0).position, Vec2(640, 540));
    EXPECT_EQ(in.GetTouch(1).fingerId, 1);
    t.Feed(Finger(SDL_FINGERUP, 987654321, 0.5f, 0.25f));
    // Two steps let the lifted finger pass through its ended phase and leave the list, which frees
    // id 0 while finger 123 still holds id 1.
    h.Step(2);
    t.Feed(Finger(SDL_FINGERDOWN, 555, 0.2f, 0.2f));
    bool sawZero = false;
    // Searches the whole list, since the place of the new touch among those still held is not part
    // of the rule.
    for (int i = 0; i < in.TouchCount(); ++i) sawZero |= in.GetTouch(i).fingerId == 0;
    EXPECT_TRUE(sawZero);
}

TEST_F(TranslatorTest, KeysWithBackAndRepeatsIgnored) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    } cases[] = {{SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_q, Key::Q}, {SDLK_a, Key::A},
                 {SDLK_z, Key::Z},           {SDLK_0, Key::Num0},        {SDLK_9, Key::Num9}, {SDLK_F12, Key::F12},
                 {SDLK_RETURN, Key::Return}, {SDLK_CAPSLOCK, Key::Unknown}};
    for (const Case& c : cases) EXPECT_EQ(SdlEventTranslator::TranslateKey(c.sdl), c.key) << c.sdl;
    t.Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));
    h.Step();
    t.Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    EXPECT_FALSE(in.GetKeyDown(Key::Escape)) << "auto-repeat is not a new press";
    t.Feed(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_TRUE(in.GetKeyUp(Key::Escape));
}

TEST_F(TranslatorTest, WindowEventsBecomeApplicationEvents) {
    auto& probe = h.GetWorld().CreateObject("probe").AddComponent<AppEvents>();
    h.Step();
    // Holds the button down so that the focus loss below has something to release.
    t.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1));
    t.Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(in.GetMouseButton(0)) << "focus loss releases what was held";
    t.Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
    // Each window event is sent twice, yet the list checked below has a single pause and a single
    // resume: only a change of state is passed on.
    t.Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
    t.Feed(Window(SDL_WINDOWEVENT_RESTORED));
    t.Feed(Window(SDL_WINDOWEVENT_RESTORED));
    t.Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    t.Feed(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 450));
    EXPECT_EQ(h.GetWorld().GetScreen().Width(), 800);
    EXPECT_EQ(h.GetWorld().GetScreen().Height(), 450);

    EXPECT_FALSE(h.GetWorld().GetApplication().QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    t.Feed(quit);
    EXPECT_TRUE(h.GetWorld().GetApplication().QuitRequested());
}

}  // namespace

// Runs the whole path from an SDL text event to the field. Anchors and pivot at the lower left put
// the 200 x 40 field over (0, 0) to (200, 40), so the click at (50, 20) hits and focuses it.
TEST_F(TranslatorTest, TypedTextReachesTheFocusedInputField) {
    World& w = h.GetWorld();
    w.CreateObject("EventSystem").AddComponent<EventSystem>();
    auto& canvasObject = w.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<GraphicRaycaster>();
    auto& fieldObject = w.CreateObject("Field", &canvasObject);
    fieldObject.GetTransform().SetAnchors({0, 0}, {0, 0});
    fieldObject.GetTransform().SetPivot({0, 0});
    fieldObject.GetTransform().SetSizeDelta({200, 40});
    fieldObject.AddComponent<Image>();
    auto& field = fieldObject.AddComponent<InputField>();
    h.Step();
    h.Click({50, 20});
    ASSERT_TRUE(field.IsFocused());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text event holds a fixed array, so the copy is bounded by its size and ends with a
    // zero. The accented letter takes two bytes in UTF-8, which catches handling that works byte
    // by byte.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "héllo");
    t.Feed(text);
    h.Step();
    EXPECT_EQ(field.GetText(), "héllo");
}
