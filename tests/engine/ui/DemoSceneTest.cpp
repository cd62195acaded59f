// The shipped UI demo scene builds from its file, every widget in it works,
// and a tween fades its panel in.
#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Paths.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiFades.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiDrawList.h"

using namespace Engine;

namespace {

// A missing object is reported with its path but does not end the test: the function returns a
// value, so it can't use a fatal ASSERT, and it falls back to a zero point instead of
// dereferencing null.
Vec2 CentreOf(World& world, std::string_view path) {
    GameObject* o = world.FindObject(path);
    EXPECT_NE(o, nullptr) << path;
    return o != nullptr ? o->GetTransform().WorldRect().Center() : Vec2{};
}

}  // namespace

TEST(UiDemoScene, EveryWidgetWorksAndThePanelFadesIn) {
    Testing::Harness h({.screenWidth = 1600, .screenHeight = 1200});
    World& world = h.GetWorld();
    // The resources go into the harness's own directory before Content loads from it. With
    // overwrite_existing, files already there are replaced; by default the copy would throw on
    // them.
    std::filesystem::copy(ENGINE_DEFAULT_RESOURCES_DIR, h.GetPaths().resources,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ComponentRegistry components;
    RecordRegistry records;
    RegisterUiComponents(components);
    Content content(world, components, records);
    world.Scenes().SetActiveScene(world.Scenes().CreateScene("UiDemo"));
    const auto scene = content.Load<SceneData>("Scenes/UiDemo");
    ASSERT_NE(scene, nullptr);
    // A failed build prints the last log line as its reason. The empty check matters because
    // back() on an empty container is undefined.
    ASSERT_TRUE(content.BuildScene(*scene)) << (h.Logs().Lines().empty() ? "" : h.Logs().Lines().back().text);
    TweenSystem& tweens = TweenSystem::For(world);
    h.Step();

    // Fully transparent at first: nothing drawn; the tween brings the panel in.
    auto* panel = world.FindObject("Canvas/Panel")->GetComponent<CanvasGroup>();
    UiDrawList draw;
    draw.Collect(world);
    EXPECT_TRUE(draw.Items().empty());
    bool faded = false;
    // The fade lasts 0.5 s and the test steps 0.6 s, so the end and its callback fall inside that
    // stretch.
    Fade(tweens, *panel, 1.0f, 0.5f).OnComplete([&] { faded = true; });
    h.StepSeconds(0.6f);
    EXPECT_TRUE(faded);
    EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f);
    draw.Collect(world);
    // A lower bound: widgets added to the scene later don't break the check, while a panel that is
    // still hidden does.
    EXPECT_GE(draw.Items().size(), 25u);
    ASSERT_NE(world.FindObject("Canvas/Panel/Star")->GetComponent<Image>()->GetSprite(), nullptr);

    int plays = 0, locked = 0;
    world.FindObject("Canvas/Panel/Buttons/Play")->GetComponent<Button>()->OnClick().Connect([&] { ++plays; });
    world.FindObject("Canvas/Panel/Buttons/Locked")->GetComponent<Button>()->OnClick().Connect([&] { ++locked; });
    h.Click(CentreOf(world, "Canvas/Panel/Buttons/Play"));
    // The handler on Locked is connected like the one on Play, so a count of 0 means the button
    // refused the click, not that nobody listened.
    h.Click(CentreOf(world, "Canvas/Panel/Buttons/Locked"));
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(locked, 0);

    auto* music = world.FindObject("Canvas/Panel/Music")->GetComponent<Toggle>();
    auto* sounds = world.FindObject("Canvas/Panel/Sounds")->GetComponent<Toggle>();
    EXPECT_TRUE(music->IsOn());
    // Only Sounds is clicked, yet Music has to go off as well: the two toggles exclude each other.
    // Music was checked to be on first, or its being off afterwards would prove nothing.
    h.Click(CentreOf(world, "Canvas/Panel/Sounds"));
    EXPECT_TRUE(sounds->IsOn());
    EXPECT_FALSE(music->IsOn());
    EXPECT_EQ(world.FindObject("Canvas/Panel/Music/Flag")->GetComponent<Image>()->RenderAlpha(), 0.0f);

    auto* volume = world.FindObject("Canvas/Panel/Volume")->GetComponent<Slider>();
    const Rect track = world.FindObject("Canvas/Panel/Volume")->GetTransform().WorldRect();
    // Three quarters along the track has to give 0.75, which holds only for a value range of 0 to
    // 1.
    h.Click({track.x + track.width * 0.75f, track.Center().y});
    EXPECT_NEAR(volume->Value(), 0.75f, 0.01f);

    auto* code = world.FindObject("Canvas/Panel/Code")->GetComponent<InputField>();
    h.Click(CentreOf(world, "Canvas/Panel/Code"));
    // The click before this selects the field that receives the text. Five characters are fed and
    // four are kept, so the length limit cuts the last one; the label shows one star for each kept
    // character while GetText still returns the plain digits.
    EventSystem::Find(world)->FeedText("12345");
    h.Step();
    EXPECT_EQ(code->GetText(), "1234");
    EXPECT_EQ(world.FindObject("Canvas/Panel/Code/Text")->GetComponent<Text>()->GetText(), "****");
    EXPECT_FALSE(world.FindObject("Canvas/Panel/Code/Hint")->GetComponent<Text>()->Enabled());

    auto* tiles = world.FindObject("Canvas/Panel/Tiles")->GetComponent<ScrollRect>();
    const Vec2 from = CentreOf(world, "Canvas/Panel/Tiles");
    // Dragging 200 px to the left pulls the later tiles into view, so the normalized position
    // grows from the left end.
    h.Drag(from, from - Vec2{200, 0}, 5);
    EXPECT_GT(tiles->HorizontalNormalizedPosition(), 0.2f);
}
