/*
 * Shows the update prompt through WarningUpdateDialog, then presses the buttons of the current
 * WarningPanel to see which callbacks run and whether the panel closes.
 */
#include "tests/framework/views/ViewsFixture.h"

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "framework/views/WarningPanel.h"
#include "services/store/WarningUpdateDialog.h"

using Brenk::WarningPanel;

namespace {

class WarningUpdateDialogTest : public ViewsFixture {
protected:
    // The base fixture has already built h here, and the platform is set before a test shows the
    // prompt.
    WarningUpdateDialogTest() { h.GetWorld().GetApplication().MutableInfo().platform = Engine::RuntimePlatform::Android; }
    Brenk::WarningUpdateDialog dialog;
    int accepted = 0;
    int cancelled = 0;
};

}  // namespace

TEST_F(WarningUpdateDialogTest, AClosablePromptClosesOnCancelAndAcceptKeepsItOpen) {
    // onCancel is empty on purpose: with closable set, cancelling must close the panel without a
    // callback to run.
    dialog.ShowUpdateApplication({.closable = true, .onAccept = [&] { ++accepted; }, .onCancel = {}});
    WarningPanel* panel = WarningPanel::Current();
    ASSERT_NE(panel, nullptr);
    panel->accept_button.Get()->Press();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(panel->IsDisposed());
    panel->cancel_button.Get()->Press();
    EXPECT_TRUE(panel->IsDisposed());
}

TEST_F(WarningUpdateDialogTest, ALatePromptRunsCancelAndStaysOpen) {
    // With closable off, cancel only runs its callback, and the panel remains.
    dialog.ShowUpdateApplication({.closable = false, .onAccept = [&] { ++accepted; }, .onCancel = [&] { ++cancelled; }});
    WarningPanel* panel = WarningPanel::Current();
    ASSERT_NE(panel, nullptr);
    panel->cancel_button.Get()->Press();
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(panel->IsDisposed());
}
