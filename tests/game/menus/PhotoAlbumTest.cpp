// The photo album in the shipped main menu: opened by its button behind the curtain, paged by
// its arrows and by swipes, its photos read back from the persistent-data folder.

#include "PanelsWorld.h"

#include <optional>

#include "engine/content/Sprite.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/menus/panels/AlbumSwipeDetector.h"
#include "game/menus/panels/PhotoAlbumScreenMediator.h"
#include "game/menus/panels/PhotoAlbumScreenView.h"
#include "game/menus/panels/PhotoView.h"

using namespace MenuPanels;
using QuenbyKids::Molari::SwipeDirection;
using QuenbyKids::Molari::UI::AlbumSwipeDetector;
using QuenbyKids::Molari::UI::PhotoAlbumScreenMediator;
using QuenbyKids::Molari::UI::Views::PhotoAlbumScreenView;
using QuenbyKids::Molari::UI::Views::PhotoView;

namespace {

// Adds the album's steps to the menu world. The order is OpenMainMenu, Prepare, Open: Prepare
// needs `saves`, and the album must find the photo count and the files when it opens.
class AlbumWorld : public PanelsWorld {
public:
    // The save holds `photos` photos, each file written unless `skip` says otherwise.
    void Prepare(int photos) {
        saves->SaveData();
        // Raises the saved count once per photo. The count and the files are separate, so a test
        // can remove or spoil a file afterwards and the save still counts it.
        for (int i = 0; i < photos; ++i) saves->SaveData()->IncreaseScreenshotsCount();
        saves->Save();
        // Photo numbers start at 1, matching the file names that Page reads back.
        for (int n = 1; n <= photos; ++n) WritePhoto(n, SmallPng());
    }
    PhotoAlbumScreenView* Open() {
        ClickAt("Canvas/StartScreen/AlbumButton");
        EXPECT_TRUE(WaitForPage());
        return Album();
    }
    PhotoAlbumScreenView* Album() {
        // Find also reaches inactive objects, so the album can be examined while it is hidden.
        Engine::GameObject* o = Find("Canvas/AlbumPanel");
        return o != nullptr ? o->GetComponent<PhotoAlbumScreenView>() : nullptr;
    }
    bool WaitForPage() {
        for (int i = 0; i < 300; ++i) {
            // Each round steps at least one frame. The curtain may be clear while pictures are
            // still loading or before the mediator is attached, so all of these are checked
            // together.
            if (!WaitForCurtain()) return false;
            PhotoAlbumScreenView* album = Album();
            if (album != nullptr && !album->IsLoading() && album->GetMediator() != nullptr) return true;
        }
        return false;
    }
    // The numbers of the photos on the page, read from their pictures' file names.
    std::vector<int> Page() {
        std::vector<int> numbers;
        for (PhotoView* photo : Album()->Photos()) {
            const std::string& name = photo->Photo()->GetSprite()->name;  // vup_molari_<n>.png
            // The text before the number has 11 characters and ".png" has 4, so 15 are taken off
            // the length: "vup_molari_12.png" has 17 characters, which leaves 2, read as 12.
            numbers.push_back(std::stoi(name.substr(11, name.size() - 15)));
        }
        return numbers;
    }
    bool Arrow(const char* side) { return Find(std::string("Canvas/AlbumPanel/Page/") + side)->ActiveSelf(); }
};

}  // namespace

// With 9 photos the pages are 1 to 4, 5 to 8 and 9 alone, so the middle page shows both arrows. 4
// and 8 check that an exactly full last page offers no empty page after it, and 0 that an empty
// album opens with no arrows.
TEST(PhotoAlbum, PagesTurnByFourPhotosWithArrowsOnlyWhereAPageExists) {
    struct PageSeen {
        std::vector<int> photos;
        bool left, right;
    };
    struct Case {
        int total;
        PageSeen first;
        std::vector<std::pair<char, PageSeen>> turns;  // 'R' or 'L', then the page shown
    };
    const std::vector<int> oneToFour{1, 2, 3, 4}, fiveToEight{5, 6, 7, 8};
    const Case cases[] = {
        {0, {{}, false, false}, {}},
        {4, {oneToFour, false, false}, {}},
        {5, {oneToFour, false, true}, {{'R', {{5}, true, false}}, {'L', {oneToFour, false, true}}}},
        {8, {oneToFour, false, true}, {{'R', {fiveToEight, true, false}}, {'L', {oneToFour, false, true}}}},
        {9, {oneToFour, false, true},
         {{'R', {fiveToEight, true, true}}, {'R', {{9}, true, false}}, {'L', {fiveToEight, true, true}}, {'L', {oneToFour, false, true}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("photos: " + std::to_string(c.total));
        // Each case gets its own world, so the recorded events and the page shown start afresh.
        AlbumWorld menu;
        ASSERT_TRUE(menu.OpenMainMenu());
        menu.Prepare(c.total);
        PhotoAlbumScreenView* album = menu.Open();
        ASSERT_NE(album, nullptr);
        ASSERT_TRUE(album->GetGameObject().ActiveSelf());
        EXPECT_TRUE(menu.harness.Logs().Contains(c.total == 0 ? "There is no photos in album"
                                                               : "There is " + std::to_string(c.total) + " photos in album"));
        EXPECT_EQ(menu.Page(), c.first.photos);
        EXPECT_EQ(menu.Arrow("Left"), c.first.left);
        EXPECT_EQ(menu.Arrow("Right"), c.first.right);
        // Opening logs one event and each turn one more. Comparing the whole list at the end also
        // catches an event too many.
        std::vector<std::string> expected{"album_open"};
        for (const auto& [side, page] : c.turns) {
            menu.ClickAt(side == 'R' ? "Canvas/AlbumPanel/Page/Right" : "Canvas/AlbumPanel/Page/Left");
            ASSERT_TRUE(menu.WaitForPage());
            expected.push_back("album_scroll");
            EXPECT_EQ(menu.Page(), page.photos) << side;
            EXPECT_EQ(menu.Arrow("Left"), page.left) << side;
            EXPECT_EQ(menu.Arrow("Right"), page.right) << side;
        }
        EXPECT_EQ(menu.analytics->Names(), expected);
    }
}

// The save counts four photos, but the file of 2 is gone and that of 3 holds plain text. The page
// must show 1 and 4 under their own numbers, without closing the gap.
TEST(PhotoAlbum, AMissingOrDamagedPhotoIsLoggedAndSkippedWithoutRenumbering) {
    AlbumWorld menu;
    ASSERT_TRUE(menu.OpenMainMenu());
    menu.Prepare(4);
    // Both files are spoilt after Prepare, which would write them anew, and before Open, which
    // reads them.
    std::filesystem::remove(QuenbyKids::Molari::Core::PhotoFiles::PathOf(menu.World().GetPaths(), 2));
    menu.WritePhoto(3, "not a picture at all");
    ASSERT_NE(menu.Open(), nullptr);
    // The parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ(menu.Page(), (std::vector<int>{1, 4}));
    EXPECT_TRUE(menu.harness.Logs().Contains("vup_molari_2.png"));
    EXPECT_TRUE(menu.harness.Logs().Contains("vup_molari_3.png"));
    EXPECT_TRUE(menu.harness.Logs().Contains("not a PNG image"));
    // The fake loader let go: the curtain is up.
    EXPECT_EQ(menu.CurtainAlpha(), 0.0f);
}

// Starts a second load while the first is still under way, then checks the page, the number of
// load reports and the cells in the grid.
TEST(PhotoAlbum, ANewPageStopsTheLoadStillRunningSoOnlyItsOwnPhotosRemain) {
    AlbumWorld menu;
    ASSERT_TRUE(menu.OpenMainMenu());
    menu.Prepare(9);
    PhotoAlbumScreenView* album = menu.Open();
    ASSERT_NE(album, nullptr);
    int loaded = 0;
    // Added once the opening load is over, so only the two loads started below can be counted.
    album->OnPhotosLoaded.AddListener([&loaded] { ++loaded; });
    album->LoadImages(1, 4, false, true);
    menu.harness.Step(2);
    // These two checks make sure the first load is caught halfway, with a picture already placed
    // but the load not finished; otherwise there would be nothing to stop.
    ASSERT_TRUE(album->IsLoading());
    ASSERT_FALSE(album->Photos().empty());
    album->LoadImages(5, 4, true, true);
    // Enough frames for four pictures, so a first load that was still alive would have had time to
    // add its own.
    menu.harness.Step(8);
    EXPECT_FALSE(album->IsLoading());
    EXPECT_EQ(menu.Page(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(loaded, 1) << "the stopped load never reports";
    // The first page's cells are gone from the grid too.
    menu.harness.Step();
    EXPECT_EQ(menu.Find("Canvas/AlbumPanel/Page/Photos")->ChildCount(), 4u);
}

// The bound is 0.5 because the sine of 30 degrees is 0.5. On a vector of length one, the component
// across the axis must stay below it: 0.49 counts, 0.5 does not.
TEST(PhotoAlbum, ASwipeCountsOnlyWithinThirtyDegreesOfAnAxis) {
    struct Case {
        const char* name;
        Engine::Vec2 move;
        std::optional<SwipeDirection> seen;
        bool exact = false;  // `move` is of length one: its components are tested as they stand
    };
    // The other component of a vector of length one: 1 - 0.49 * 0.49 is 0.7599, whose root is
    // about 0.872.
    const float tall = std::sqrt(1.0f - 0.49f * 0.49f);
    const Case cases[] = {
        {"up", {0, 10}, SwipeDirection::UP},
        {"down", {0, -10}, SwipeDirection::DOWN},
        {"left", {-10, 0}, SwipeDirection::LEFT},
        {"right", {10, 0}, SwipeDirection::RIGHT},
        {"0.49 off the vertical counts", {0.49f, tall}, SwipeDirection::UP, true},
        {"0.49 off the horizontal counts", {-tall, -0.49f}, SwipeDirection::LEFT, true},
        {"0.5 off the vertical does not", {0.5f, 0.8660254f}, std::nullopt, true},
        {"0.5 off the horizontal does not", {0.8660254f, -0.5f}, std::nullopt, true},
        {"45 degrees is none", {30, -30}, std::nullopt},
        {"no movement", {0, 0}, std::nullopt},
    };
    AlbumWorld menu;
    ASSERT_TRUE(menu.OpenMainMenu());
    auto* detector = menu.Find("Canvas/AlbumPanel")->GetComponent<AlbumSwipeDetector>();
    ASSERT_NE(detector, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes straight to Classify, because Swipe takes two points: adding 300 to a component and
        // subtracting it again would round it, and could move a value that sits right on the
        // bound.
        if (c.exact) {
            // The bounds themselves, on a vector already of length one.
            SwipeDirection d{};
            ASSERT_EQ(AlbumSwipeDetector::Classify(c.move, d), c.seen.has_value());
            if (c.seen) {
                // The direction is compared only when one was recognised; for a refused move the
                // output has no meaning here.
                EXPECT_EQ(d, *c.seen);
            }
            continue;
        }
        std::vector<SwipeDirection> seen;
        const auto handle = detector->OnSwipe.AddListener([&seen](SwipeDirection d) { seen.push_back(d); });
        // The difference of the two points is the move under test: {300, 300} to {310, 300} is a
        // swipe to the right.
        detector->Swipe({300, 300}, {300 + c.move.x, 300 + c.move.y});
        // The listener holds a reference to `seen`, which lives for one case only.
        detector->OnSwipe.RemoveListener(handle);
        // Compares whole lists, so a swipe reported twice fails as well as one not reported.
        EXPECT_EQ(seen, c.seen ? std::vector<SwipeDirection>{*c.seen} : std::vector<SwipeDirection>{});
    }
}

// Five photos make two pages, 1 to 4 and 5 alone, so a swipe past either end can be told from a
// real turn.
TEST(PhotoAlbum, AFingerMovingRightBringsThePreviousPageAndOneMovingLeftTheNext) {
    AlbumWorld menu;
    ASSERT_TRUE(menu.OpenMainMenu());
    menu.Prepare(5);
    ASSERT_NE(menu.Open(), nullptr);
    auto swipe = [&menu](Engine::Vec2 from, Engine::Vec2 to) {
        Engine::Input& input = menu.World().GetInput();
        // Touch, move and release each get a frame of their own, so the game sees a drag and not a
        // touch that begins and ends at once. The same touch number ties the three together.
        input.BeginTouch(1, from);
        menu.harness.Step();
        input.MoveTouch(1, to);
        menu.harness.Step();
        input.EndTouch(1);
        menu.harness.Step();
        EXPECT_TRUE(menu.WaitForPage());
    };
    // Both points have the same height, so a swipe between them is purely horizontal and 300 long.
    const Engine::Vec2 west{500, 360}, east{800, 360};
    const std::vector<int> first{1, 2, 3, 4}, last{5};
    struct Step {
        const char* name;
        Engine::Vec2 from, to;
        std::vector<int> page;
    };
    // The steps share one world, so each starts on the page the one before it left: the second
    // swipe to the left begins on the last page, and the final swipe returns from there.
    const Step steps[] = {
        {"right on the first page: nothing before it", west, east, first},
        {"up: never a page turn", {640, 200}, {640, 600}, first},
        {"left: the next page", east, west, last},
        {"left on the last page: nothing after it", east, west, last},
        {"right: the previous page", west, east, first},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        swipe(step.from, step.to);
        EXPECT_EQ(menu.Page(), step.page);
    }
}

// Turns to the second page, closes the album and opens it again, checking when it disappears and
// which page comes back.
TEST(PhotoAlbum, BackHidesItBehindTheCurtainAndAReopeningKeepsThePageShown) {
    AlbumWorld menu;
    ASSERT_TRUE(menu.OpenMainMenu());
    menu.Prepare(5);
    ASSERT_NE(menu.Open(), nullptr);
    menu.ClickAt("Canvas/AlbumPanel/Page/Right");
    ASSERT_TRUE(menu.WaitForPage());
    ASSERT_EQ(menu.Page(), (std::vector<int>{5}));

    menu.ClickAt("Canvas/AlbumPanel/Page/Back");
    // Checked right after the click, before the curtain has had time to cover the screen; the
    // album must not vanish in plain sight.
    EXPECT_TRUE(menu.Album()->GetGameObject().ActiveSelf()) << "it goes only once the curtain is down";
    ASSERT_TRUE(menu.WaitForCurtain());
    EXPECT_FALSE(menu.Album()->GetGameObject().ActiveSelf());

    // Opened with the same button as the first time, yet it must come back on the page with photo
    // 5 and not on the first page.
    ASSERT_NE(menu.Open(), nullptr);
    EXPECT_EQ(menu.Page(), (std::vector<int>{5}));
    // The second opening logs "album_open" again but no scroll, since the kept page is shown
    // without a page turn.
    EXPECT_EQ(menu.analytics->Names(), (std::vector<std::string>{"album_open", "album_scroll", "album_close", "album_open"}));
}
