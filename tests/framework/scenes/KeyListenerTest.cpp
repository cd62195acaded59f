/*
 * Checks a listener that passes presses of watched keys to registered handlers through an agent in
 * the world. Keys and handlers are kept as two lists that ignore repeats, and the agent is enabled
 * while both have entries. The tests press keys through the harness and compare the recorded keys,
 * including during a scene transition and when a handler throws or changes the key list.
 */
#include "ScenesFixture.h"

#include <stdexcept>

#include "framework/scenes/KeyListener.h"

using Brenk::KeyListener;
using Engine::Key;

namespace {

class KeyListenerTest : public ScenesFixture {
protected:
    KeyListenerTest() {
        h.GetWorld().Scenes().LoadScene("runner");
        h.Step();
    }
    // The delegate holds the fixture, so it must not be called after the test ends. Keep the
    // returned handler when it has to be removed later.
    KeyListener::Handler Record() {
        return KeyListener::Handler::From([this](Key k) { heard.push_back(k); });
    }
    std::vector<Key> heard;
};

}  // namespace

TEST_F(KeyListenerTest, WatchesEscapeFromTheStartAndCountsDuplicatesOnce) {
    EXPECT_TRUE(KeyListener::IsWatched(Key::Escape));
    // Escape is watched without an agent; the agent appears once something is added.
    EXPECT_FALSE(KeyListener::HasAgent());
    const auto handler = Record();
    KeyListener::AddKey(Key::Space, handler);
    KeyListener::AddKey(Key::Space, handler);
    KeyListener::AddOnKeyPressed(handler);
    // Space and the initial Escape make two keys, and one handler added three times counts once.
    EXPECT_EQ(KeyListener::KeyCount(), 2u);
    EXPECT_EQ(KeyListener::HandlerCount(), 1u);
    ASSERT_TRUE(KeyListener::HasAgent());
    EXPECT_TRUE(KeyListener::Agent()->Enabled());

    h.PressKey(Key::Space);
    h.PressKey(Key::Escape);
    h.PressKey(Key::Return);  // not watched
    EXPECT_EQ(heard, (std::vector<Key>{Key::Space, Key::Escape}));

    KeyListener::RemoveOnKeyPressed(handler);
    // Without a handler the agent is switched off but not destroyed, and the Escape below goes
    // unheard.
    EXPECT_FALSE(KeyListener::Agent()->Enabled());
    h.PressKey(Key::Escape);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(KeyListenerTest, SilentDuringATransition) {
    KeyListener::AddOnKeyPressed(Record());
    ASSERT_NE(Loader::SwitchToScene("test"), nullptr);
    h.PressKey(Key::Escape);
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(StepUntilDone());
    h.PressKey(Key::Escape);
    // One Escape for two presses: the press during the transition is dropped, not delivered late.
    EXPECT_EQ(heard, (std::vector<Key>{Key::Escape}));
}

TEST_F(KeyListenerTest, AThrowingHandlerIsRemovedAndAHandlerMayRemoveKeys) {
    KeyListener::AddOnKeyPressed(KeyListener::Handler::From([](Key) { throw std::runtime_error("key broke"); }));
    KeyListener::AddKey(Key::Space, KeyListener::Handler::From([this](Key k) {
                            heard.push_back(k);
                            if (k == Key::Space) KeyListener::RemoveKey(Key::Space);
                        }));
    KeyListener::AddKey(Key::Escape);
    // Both keys go down in the same frame, so the handler removes Space from the list while that
    // list is being worked through. The thrower is called first, on Escape, and its exception must
    // not keep the second handler from hearing that key.
    h.GetWorld().GetInput().PressKey(Key::Escape);
    h.GetWorld().GetInput().PressKey(Key::Space);
    h.Step();
    // Escape came first in the list; the thrower went and the other handler still heard it.
    EXPECT_EQ(heard, (std::vector<Key>{Key::Escape, Key::Space}));
    EXPECT_TRUE(h.Logs().Contains("key broke"));
    EXPECT_EQ(KeyListener::HandlerCount(), 1u);
    EXPECT_FALSE(KeyListener::IsWatched(Key::Space));

    KeyListener::RemoveKey(Key::Escape);
    // A handler is still registered, but no key is left to watch, so the agent switches off.
    EXPECT_FALSE(KeyListener::Agent()->Enabled());
    KeyListener::AddKey(Key::Escape);  // the list was empty and a handler is registered
    EXPECT_TRUE(KeyListener::Agent()->Enabled());
}
