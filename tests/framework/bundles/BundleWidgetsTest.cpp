// The bundle widgets: a download's progress as fill and text with the done step
// one frame later, the language button during a voice download, a sprite from a
// bundle, and none of them staying with bundles switched off.

#include <memory>
#include <string>

#include "BundlesFixture.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "framework/bundles/BundleLoadingProgress.h"
#include "framework/bundles/ImageFromBundle.h"
#include "framework/bundles/LanguageBundleProgress.h"
#include "framework/bundles/UpdateAssetBundlesButton.h"
#include "framework/widgets/LangButton.h"

namespace {

using namespace Brenk::AssetBundles;

// Counts the done step, which the plain progress leaves empty.
class CountingProgress final : public BundleLoadingProgress {
public:
    int done = 0;

protected:
    void OnDone() override { ++done; }
};

class BundleWidgetsTest : public BundlesFixture {
protected:
    BundleWidgetsTest() {
        PackLocal("pics", {{"star.sprite.json", R"({"kind": "Glyph", "glyph": "⭐", "size": [64, 64]})"}});
        BundlesManager::settings().bundles.clear();  // the default voice bundles are not wanted here
        // The address of "toys" is on the server, so its download stays open until the test
        // answers it. "pics" is packed into the local folder and loads without a scripted answer.
        ManagedBundle remote;
        remote.path = Brenk::PathInfo(kServer, "toys");
        BundlesManager::settings().bundles.push_back(remote);
        ManagedBundle local;
        local.path = Brenk::PathInfo("main", "pics");
        BundlesManager::settings().bundles.push_back(local);
    }
    // Positions in the settings' list: they follow the order of the two push_back calls above and
    // hold only because the list was cleared first.
    static constexpr int kToys = 0;
    static constexpr int kPics = 1;

    // The lookup is dereferenced unchecked, so this works only while bundle storage is on and the
    // list still holds the entry.
    ManagedBundle& Toys() { return *BundlesManager::GetBundle(kToys); }
    // Starts the download of "toys" and hands back its request, held open.
    std::shared_ptr<Engine::WebRequest> StartDownload() {
        Toys().LoadAsync();
        // The request may go out some frames after LoadAsync, so up to ten are stepped. Null means
        // none was sent, which callers check before use. The newest request is taken to be the one
        // for "toys", so no other download should be started in between.
        for (int i = 0; i < 10 && web.Sent().empty(); ++i) harness.Step();
        return web.Sent().empty() ? nullptr : web.Sent().back();
    }
    void Finish(const std::shared_ptr<Engine::WebRequest>& request) {
        web.Complete(request, Ok(Pack("toys", {{"ball.txt", "round"}})));
        // Completing the request does not load the bundle at once; the frames let the loader take
        // the bytes. The loop also ends after 30 frames without success, so isLoaded has to be
        // checked where it matters.
        for (int i = 0; i < 30 && !Toys().isLoaded(); ++i) harness.Step();
    }
    // An inactive object, so fields are set before the widget wakes.
    Engine::GameObject& Holder(const char* name) {
        auto& object = world().CreateObject(name);
        object.SetActive(false);
        return object;
    }
};

TEST_F(BundleWidgetsTest, PercentTextTruncatesAndBlanksTheEnd) {
    // 0.999 is cut to 99 and not rounded up, so 100% never shows ahead of the end. A complete
    // download shows a single space in place of a number.
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.0f, "0%"}, {0.5f, "50%"}, {0.999f, "99%"}, {1.0f, " "}};
    for (const auto& c : cases) EXPECT_EQ(BundleLoadingProgress::PercentText(c.value), c.text) << c.value;
}

TEST_F(BundleWidgetsTest, ProgressFollowsTheDownloadAndIsDoneOnceOnTheNextFrame) {
    auto& object = Holder("progress");
    auto& fill = object.AddComponent<Engine::Image>();
    auto& label = world().CreateObject("label", &object).AddComponent<Engine::Text>();
    auto& widget = object.AddComponent<CountingProgress>();
    // The bundle is watched by its index. The fill and the text are wired by hand here, while the
    // language test leaves them for the widget to find.
    widget.bundle = kToys;
    widget.progress = fill.SelfRef<Engine::Image>();
    widget.percent = label.SelfRef<Engine::Text>();
    object.SetActive(true);

    auto request = StartDownload();
    ASSERT_NE(request, nullptr);
    // 50 of 100 makes a fraction of 0.5, which the widget turns into fill and text in the next
    // frame.
    request->PublishProgress(50, 100, 200);
    harness.Step();
    EXPECT_EQ(label.GetText(), "50%");
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);

    EXPECT_EQ(widget.done, 0);

    Finish(request);
    ASSERT_TRUE(Toys().isLoaded());
    // Three frames leave room for the widget to see the end, for the done step in the frame after,
    // and for a wrong second call to show up in the count.
    for (int i = 0; i < 3; ++i) harness.Step();
    EXPECT_EQ(label.GetText(), " ");
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    EXPECT_EQ(widget.done, 1) << "once, however long it stays complete";
}

TEST_F(BundleWidgetsTest, TheLanguageButtonIsGreyWithTheFlagFillingUntilTheVoiceIsIn) {
    auto& object = Holder("language");
    auto& buttonImage = object.AddComponent<Engine::Image>();
    auto& button = object.AddComponent<Brenk::Localization::LangButton>();
    auto russian = std::make_shared<Engine::Sprite>();
    russian->name = "Russian";
    // The flag is matched by the sprite's name, so it has to be spelled like the language.
    button.lang_array.push_back(Engine::AssetRef<Engine::Sprite>{{}, russian});
    // Neither child is handed to the widget, which looks them up when it wakes, so both have to
    // exist before the object is activated. The image on the object itself is not taken as the
    // flag: it is the one that gets tinted.
    auto& flag = world().CreateObject("flag", &object).AddComponent<Engine::Image>();
    auto& label = world().CreateObject("label", &object).AddComponent<Engine::Text>();
    auto& widget = object.AddComponent<LanguageBundleProgress>();
    widget.bundle = kToys;
    object.SetActive(true);
    EXPECT_FALSE(flag.Enabled()) << "the children's first image is taken and hidden";

    auto request = StartDownload();
    ASSERT_NE(request, nullptr);
    // The change of language is reported by hand while the download is held open. The tint and the
    // flag have to appear within this call, as no frame is stepped before the checks.
    widget.OnTargetChanged(Brenk::Language::Russian);
    EXPECT_EQ(buttonImage.GetColor(), LanguageBundleProgress::kDownloadingTint);
    EXPECT_TRUE(flag.Enabled());
    EXPECT_EQ(flag.GetSprite(), russian);

    request->PublishProgress(25, 100, 200);
    harness.Step();
    EXPECT_EQ(label.GetText(), "25%") << "the children's first text is taken";
    EXPECT_FLOAT_EQ(flag.FillAmount(), 0.25f);

    Finish(request);
    // One frame for the widget to see the end and one for the done step, which restores the
    // colour, hides the flag and lets go of its sprite.
    harness.Step();
    harness.Step();
    EXPECT_EQ(buttonImage.GetColor(), Engine::Color::White());
    EXPECT_FALSE(flag.Enabled());
    EXPECT_EQ(flag.GetSprite(), nullptr);
}

TEST_F(BundleWidgetsTest, AnImageFromABundleShowsOnceTheBundleIsLoaded) {
    auto& object = Holder("picture");
    auto& image = object.AddComponent<Engine::Image>();
    auto& widget = object.AddComponent<ImageFromBundle>();
    widget.bundle = kPics;
    widget.sprite_name = "star";
    object.SetActive(true);
    EXPECT_EQ(image.GetSprite(), nullptr) << "left as it is while the bundle is not loaded";

    ManagedBundle& pics = *BundlesManager::GetBundle(kPics);
    pics.LoadAsync();
    for (int i = 0; i < 30 && !pics.isLoaded(); ++i) harness.Step();
    ASSERT_TRUE(pics.isLoaded());
    // Enabling the widget makes it look at the bundle again, which is how it picks up a bundle
    // that came in after it woke.
    widget.SetEnabled(false);
    widget.SetEnabled(true);
    ASSERT_NE(image.GetSprite(), nullptr);
    EXPECT_EQ(image.GetSprite()->glyph, "⭐");

    widget.sprite_name = "moon";  // not in the bundle
    // A name the bundle lacks leaves the earlier sprite in place instead of blanking the image.
    widget.Refresh();
    EXPECT_EQ(image.GetSprite()->glyph, "⭐");
}

TEST_F(BundleWidgetsTest, TheUpdateButtonReloadsOncePerLife) {
    // The default is Disabled, under which a manifest is answered with null straight away, so
    // there would be no request to count.
    BundlesManager::settings().manifest_state = Brenk::AssetBundles::ManifestLogic::CheckAll;
    auto& button = world().CreateObject("update").AddComponent<UpdateAssetBundlesButton>();
    auto manifestRequests = [&] {
        int n = 0;
        // The manifest bundle is named after the platform folder and its address ends there. A
        // bundle inside that folder has its own name behind it and is not counted.
        for (const auto& request : web.Sent()) n += request->Url().ends_with("/LinuxDesktopBundles") ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(button.IsValid());
    // Requests may have gone out before the click, so the checks compare against this count and
    // not against zero.
    const int before = manifestRequests();
    button.OnPointerClick({});
    for (int i = 0; i < 5; ++i) harness.Step();
    EXPECT_EQ(manifestRequests(), before + 1) << "the manifest is fetched anew";
    web.Complete(web.Sent().back(), Code(404));  // ended, so a second forced refresh would ask again
    for (int i = 0; i < 5; ++i) harness.Step();
    // The first refresh has ended, so nothing but the button itself can hold this click back: it
    // sends no request and the button is no longer valid.
    button.OnPointerClick({});
    for (int i = 0; i < 5; ++i) harness.Step();
    EXPECT_EQ(manifestRequests(), before + 1);
    EXPECT_FALSE(button.IsValid());
}

TEST_F(BundleWidgetsTest, WithBundlesOffNoWidgetStays) {
    // The switch has to be off before the components are added, since on an active object they
    // wake without a later activation.
    Brenk::BrenkSettings::settings().asset_bundle_storage_enabled = false;
    auto& object = world().CreateObject("widgets");
    // The image and the language button come first so that the widgets find the neighbours they
    // work with, which leaves the switch as the reason for their going.
    object.AddComponent<Engine::Image>();
    object.AddComponent<Brenk::Localization::LangButton>();
    object.AddComponent<BundleLoadingProgress>();
    object.AddComponent<LanguageBundleProgress>();
    object.AddComponent<ImageFromBundle>();
    object.AddComponent<UpdateAssetBundlesButton>();
    // One frame is given for the removals to take effect before the widgets are looked for.
    harness.Step();
    EXPECT_EQ(object.GetComponent<BundleLoadingProgress>(), nullptr);
    EXPECT_EQ(object.GetComponent<LanguageBundleProgress>(), nullptr);
    EXPECT_EQ(object.GetComponent<ImageFromBundle>(), nullptr);
    EXPECT_EQ(object.GetComponent<UpdateAssetBundlesButton>(), nullptr);
}

}  // namespace
