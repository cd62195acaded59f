/*
 * Drives a dialogue panel through opening, closing, reopening and being covered, using a body that
 * is scaled and a blocker that takes taps. The fixture wires the parts while the root is inactive,
 * wakes it and steps one frame, so each test starts from a hidden panel. Time moves only through
 * the harness, which lets the tests stop in the middle of an animation.
 */
#include "ViewsFixture.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "framework/services/PointerClickHandler.h"
#include "framework/views/DialoguePanel.h"
#include "framework/views/OrderedViewsManager.h"

using Brenk::DialoguePanel;

namespace {

// Ignores its notices; it exists only to take an order above the dialog.
struct Cover : Brenk::IOrderedView {
    void OnVisibilityChanged(bool) override {}
};

class DialoguePanelTest : public ViewsFixture {
protected:
    DialoguePanelTest() {
        Engine::World& w = h.GetWorld();
        root = &w.CreateObject("Dialog");
        root->SetActive(false);  // the parts are set before it wakes, as a template sets them
        panelBody = &w.CreateObject("Panel", root);
        blockerArea = &w.CreateObject("Blocker", root);
        dialog = &root->AddComponent<DialoguePanel>();
        dialog->pannel = panelBody->SelfRef();
        dialog->blocker = blockerArea->SelfRef();
        dialog->OnVisibleChanged().Add(Brenk::Delegate<bool>::From([this](bool v) { told.push_back(v); }));
        root->SetActive(true);
        h.Step();  // first frame: hidden at once
        // Forgets the notices caused by the set-up, so a test sees only those it triggers itself.
        told.clear();
    }
    float Scale() { return panelBody->GetTransform().LocalScale().x; }
    // Calls the handler directly, without a pointer position or hit test. The fixture never adds
    // that handler, so this depends on the dialog having put it on the blocker.
    void Tap() { blockerArea->GetComponent<Brenk::PointerClickHandler>()->OnPointerClick(Engine::PointerEventData{}); }

    Engine::GameObject* root = nullptr;
    Engine::GameObject* panelBody = nullptr;
    Engine::GameObject* blockerArea = nullptr;
    DialoguePanel* dialog = nullptr;
    std::vector<bool> told;
};

}  // namespace

TEST_F(DialoguePanelTest, HiddenAfterItsFirstFrame) {
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(panelBody->ActiveSelf());
    EXPECT_FALSE(blockerArea->ActiveSelf());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_NE(blockerArea->GetComponent<Brenk::PointerClickHandler>(), nullptr);
}

TEST_F(DialoguePanelTest, TheBlockerIgnoresTapsUntilOpenedPlusOneFrame) {
    dialog->ShowPannel(true);
    EXPECT_TRUE(panelBody->ActiveSelf());
    // Opening is announced at once, while closing is announced only after the panel has shrunk.
    EXPECT_EQ(told, (std::vector<bool>{true}));
    h.GetWorld().SetTimeScale(0.0f);  // real time: it opens while paused
    h.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Tap();  // within 0.2 s plus a frame
    EXPECT_TRUE(dialog->isVisible());
    // Takes the dialog past the guarded time, so the same tap now closes it.
    h.Step(2);
    Tap();
    EXPECT_FALSE(dialog->isVisible());
    // Closing keeps the objects on until the panel has shrunk.
    h.StepSeconds(0.1f);
    EXPECT_TRUE(panelBody->ActiveSelf());
    EXPECT_EQ(told, (std::vector<bool>{true}));
    // Together with the 0.1 s above this makes 0.25 s, past the 0.2 s that the animation takes.
    h.StepSeconds(0.15f);
    EXPECT_FALSE(panelBody->ActiveSelf());
    EXPECT_FALSE(blockerArea->ActiveSelf());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(DialoguePanelTest, ReopeningDuringTheCloseGrowsFromTheCurrentScale) {
    // With false as the second argument the change is made without animation, so the close below
    // starts from full scale.
    dialog->ShowPannel(true, false);
    dialog->ShowPannel(false);
    h.StepSeconds(0.1f);
    // Taken about halfway through a 0.2 s close, so near 0.5. The wide bounds avoid depending on
    // the exact frame steps.
    const float half = Scale();
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.8f);
    dialog->ShowPannel(true);
    h.Step();
    // Growth has to continue from the saved scale. A restart from 0 would be far below it after a
    // single frame.
    EXPECT_GT(Scale(), half);
    h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(panelBody->ActiveSelf());
}

TEST_F(DialoguePanelTest, ACoverClosesItOrOnlyHidesIt) {
    dialog->contains_external_links = true;
    // The cover joins with order 5, above this 3, so the dialog loses the top place.
    dialog->order_of_view = 3;
    Cover cover;
    for (bool closes : {true, false}) {
        dialog->disable_on_overlap_view = closes;
        dialog->ShowPannel(true, false);
        EXPECT_EQ(Brenk::OrderedViewsManager::Count(), 1u);
        Brenk::OrderedViewsManager::AddView(&cover, 5);
        h.StepSeconds(0.3f);
        EXPECT_FALSE(panelBody->ActiveSelf()) << closes;
        // When the cover closes the dialog, it stays closed after the cover leaves. When it only
        // hides it, the dialog still counts as visible and its body returns.
        EXPECT_EQ(dialog->isVisible(), !closes);
        Brenk::OrderedViewsManager::RemoveView(&cover);
        h.Step();
        EXPECT_EQ(panelBody->ActiveSelf(), !closes) << closes;
        // Ends both rounds in the same state; in the first the dialog is already closed, and the
        // count must still be 0.
        dialog->ShowPannel(false, false);
        EXPECT_EQ(Brenk::OrderedViewsManager::Count(), 0u);
    }
}
