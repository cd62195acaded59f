/*
 * Clicks the link, policy and update widgets and checks which address each one asks to open, and
 * when each is visible. The fixture hands a recording opener to the framework's platform layer, so
 * a click travels through the widget to that opener and the tests read the address back from its
 * list. The opener, the settings, the registered views and links and the version check are reached
 * through statics, so the opener must be in place before a click and withdrawn before it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/web/IUrlOpener.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/views/OrderedViewsManager.h"
#include "framework/widgets/ExternalLinkComponent.h"
#include "framework/widgets/ExternalLinksManager.h"
#include "framework/widgets/OpenPolicyURL.h"
#include "framework/widgets/OpenURL.h"
#include "framework/widgets/UpdateAppButton.h"
#include "services/store/CheckVersionModule.h"
#include "tests/framework/services/FrameworkTestSupport.h"

namespace {

class RecordingOpener final : public Engine::IUrlOpener {
public:
    // Copies the text, since a view need not outlive the call.
    void OpenURL(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

class Dialog final : public Brenk::IOrderedView {
public:
    void OnVisibilityChanged(bool) override {}
};

// The version is the installed one that required versions are compared with, and the identifier
// turns up in the store address.
Engine::Testing::HarnessOptions On(Engine::RuntimePlatform platform) {
    Engine::Testing::HarnessOptions o;
    o.platform.platform = platform;
    o.platform.identifier = "com.example.molari";
    o.platform.version = "1.2.3";
    return o;
}

class LinkWidgetsTest : public ::testing::Test {
protected:
    explicit LinkWidgetsTest(Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android) : h(On(platform)) {
        Brenk::FrameworkPlatform::SetNative(nullptr, &opener);
    }
    // The platform layer holds a plain pointer to `opener`, so it is cleared here, before the
    // members are destroyed.
    ~LinkWidgetsTest() override { Brenk::FrameworkPlatform::SetNative(nullptr, nullptr); }

    // The object is already active when the component is added, so a test sets fields after the
    // widget has woken.
    template <class T>
    T& Make(const char* name) {
        return h.GetWorld().CreateObject(name).AddComponent<T>();
    }
    static void Click(Engine::IPointerClickHandler& target) { target.OnPointerClick(Engine::PointerEventData{}); }

    FrameworkTest::FrameworkHarness h;
    RecordingOpener opener;
};

}  // namespace

TEST_F(LinkWidgetsTest, AStaticLinkHidesWhileADialogIsRegisteredAndShowsAfter) {
    auto& link = Make<Brenk::ExternalLinkComponent>("rate");
    link.is_static = true;
    // Keeps the order of events, true for shown. The test looks only at the last one, so repeated
    // notices do no harm.
    std::vector<bool> told;
    link.OnExternalLinkShow.Connect([&] { told.push_back(true); });
    link.OnExternalLinkHide.Connect([&] { told.push_back(false); });
    link.CreateLink();

    Dialog dialog;
    Brenk::OrderedViewsManager::AddView(&dialog, 0);
    ASSERT_FALSE(told.empty());
    EXPECT_FALSE(told.back()) << "hidden under the dialog";
    // The manager was given the address of a local object, so the view is removed before it goes
    // out of scope.
    Brenk::OrderedViewsManager::RemoveView(&dialog);
    EXPECT_TRUE(told.back()) << "shown again once the dialog is gone";

    link.DestroyLink();
    EXPECT_FALSE(Brenk::ExternalLinksManager::IsRegistered(&link));
}

TEST_F(LinkWidgetsTest, UrlButtonsOpenTheirAddress) {
    auto& url = Make<Brenk::OpenURL>("site");
    url.URL = "https://www.example.com/kids";
    url.overrideForIOS = "https://www.example.com/ios";
    Click(url);
    // Changing the platform under the same button shows that the address is picked at the click,
    // not at creation.
    h.GetWorld().GetApplication().MutableInfo().platform = Engine::RuntimePlatform::IPhone;
    Click(url);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://www.example.com/kids", "https://www.example.com/ios"}));
}

TEST_F(LinkWidgetsTest, ThePolicyButtonHidesWithoutAnAddress) {
    auto& policy = Make<Brenk::OpenPolicyURL>("policy");
    h.Step(2);
    EXPECT_TRUE(policy.GetGameObject().ActiveSelf());
    Click(policy);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], policy.GetURL());

    // The fixture runs as Android, so this is the address the terms button needs. The flag set
    // next is read during the steps that follow.
    Brenk::BrenkSettings::settings().android_terms_url.clear();
    auto& terms = Make<Brenk::OpenPolicyURL>("terms");
    terms.openTermsOfUse = true;
    h.Step(2);
    EXPECT_FALSE(terms.GetGameObject().ActiveSelf());
}

TEST_F(LinkWidgetsTest, TheUpdateButtonAppearsWhenTheCheckFindsANewerVersion) {
    auto& button = Make<Brenk::UpdateAppButton>("update");
    EXPECT_FALSE(button.GetGameObject().ActiveSelf());
    // Equal to the installed 1.2.3, so nothing appears; 1.2.4 is newer and brings the existing
    // button up.
    Brenk::CheckVersionModule::CompareVersion("1.2.3");
    EXPECT_FALSE(button.GetGameObject().ActiveSelf());
    Brenk::CheckVersionModule::CompareVersion("1.2.4");
    EXPECT_TRUE(button.GetGameObject().ActiveSelf());
    Click(button);
    ASSERT_EQ(opener.opened.size(), 1u);
    // A match at position 0 means the address starts this way; what follows the referrer is left
    // open.
    EXPECT_EQ(opener.opened[0].rfind("market://details?id=com.example.molari&referrer=", 0), 0u);

    // Already known at creation: it stays.
    auto& second = Make<Brenk::UpdateAppButton>("update2");
    EXPECT_TRUE(second.GetGameObject().ActiveSelf());
}

TEST(UpdateAppButtonOffAndroidTest, ItHidesItself) {
    FrameworkTest::FrameworkHarness h(On(Engine::RuntimePlatform::IPhone));
    // Stored before the button exists and far above 1.2.3, so only the platform can be what keeps
    // the button hidden.
    h.GetWorld().Prefs().SetString(Brenk::CheckVersionModule::kRequiredVersionPref, "9.0");
    auto& button = h.GetWorld().CreateObject("update").AddComponent<Brenk::UpdateAppButton>();
    EXPECT_FALSE(button.GetGameObject().ActiveSelf());
}
