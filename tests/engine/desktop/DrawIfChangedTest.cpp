// A frame is drawn only when it would look different from the last one drawn:
// steady scenes (layouts and scalers re-applied each frame included) draw
// nothing, and each kind of change to drawn state draws exactly once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/DrawResources.h"
#include "engine/desktop/FrameRenderer.h"
#include "engine/desktop/Painter.h"
#include "engine/desktop/SpriteRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

// Holds one scene with a walking sprite, an idle particle system and a canvas, drawn into a 320 by
// 180 surface in memory. Tests change the scene through the kept pointers and count how many of
// the following frames draw.
class DrawIfChangedTest : public ::testing::Test {
protected:
    DrawIfChangedTest() {
        ring_->shape = ShapeKind::Ring;
        star_->shape = ShapeKind::Circle;
        auto& walker = w_.CreateObject("walker");
        walker.GetTransform().SetPosition({100, 100, 0});
        sprite_ = &walker.AddComponent<SpriteRenderer>();
        sprite_->SetSprite(ring_);
        particles_ = &w_.CreateObject("sparks").AddComponent<ParticleSystem>();

        auto& canvas = w_.CreateObject("canvas");
        canvas_ = &canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        group_ = &canvas.AddComponent<CanvasGroup>();
        // The row's layout group places its three images and its mask clips them. The label hangs
        // from the canvas instead, so its position, size and anchors can be changed without the
        // layout group setting them back.
        auto& row = w_.CreateObject("row", &canvas);
        row.GetTransform().SetSizeDelta({400, 100});
        row.AddComponent<RectMask>();
        row.AddComponent<HorizontalLayoutGroup>();
        for (int i = 0; i < 3; ++i) {
            auto& cell = w_.CreateObject("cell", &row);
            auto& image = cell.AddComponent<Image>();
            image.SetSprite(ring_);
            images_[i] = &image;
        }
        label_ = &w_.CreateObject("label", &canvas).AddComponent<Text>();
        // This group sits below the canvas's own, so the label's alpha depends on both until it is
        // told to ignore its parents.
        innerGroup_ = &label_->GetGameObject().AddComponent<CanvasGroup>();
        label_->SetText("Hello");
        // The first draws and the layout's changes are used up here, so each test starts from a
        // scene that has come to rest.
        Settle();
    }
    ~DrawIfChangedTest() override {
        // Members are destroyed only after this body has run, so the painter is reset by hand to
        // go before the renderer it was built on. The renderer in turn goes before the surface it
        // draws into.
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }

    // Frames until nothing changes any more (layouts settle in their first frames).
    void Settle() {
        for (int i = 0; i < 5; ++i) Frame();
    }
    // One frame: true when it drew.
    bool Frame() {
        // The world steps first, so layout and particle changes made in this step are already in
        // place when the renderer decides whether to draw.
        h_.Step();
        return frame_.DrawIfChanged(w_, *painter_);
    }
    // Counts the frames that drew, not the frames run: a single change followed by three frames
    // gives 1 when the later two find nothing new.
    int DrawsIn(int frames) {
        int draws = 0;
        for (int i = 0; i < frames; ++i) draws += Frame() ? 1 : 0;
        return draws;
    }

    // Declaration order matters from here to the painter: the world and resources come from the
    // harness, the renderer needs the surface, and the painter needs the renderer and the
    // resources.
    Engine::Testing::Harness h_{{.captureLogs = false}};
    World& w_ = h_.GetWorld();
    DrawResources resources_{h_.GetPaths().resources};
    SDL_Surface* target_ = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer_ = SDL_CreateSoftwareRenderer(target_);
    std::unique_ptr<Painter> painter_ = std::make_unique<Painter>(renderer_, resources_.Sprites(), resources_.Texts());
    // Remembers between frames what was last drawn, so one instance has to serve the whole test.
    FrameRenderer frame_;
    std::shared_ptr<Sprite> ring_ = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> star_ = std::make_shared<Sprite>();
    // The world owns the components behind these pointers. After a case destroys one, its pointer
    // must not be used again.
    SpriteRenderer* sprite_ = nullptr;
    ParticleSystem* particles_ = nullptr;
    Canvas* canvas_ = nullptr;
    CanvasGroup* group_ = nullptr;
    CanvasGroup* innerGroup_ = nullptr;
    Image* images_[3]{};
    Text* label_ = nullptr;
};

TEST_F(DrawIfChangedTest, ASteadySceneDrawsNothingWhileItsFramesGoOn) {
    const auto framesBefore = w_.GetTime().frameCount;
    // The painter's own frame number is checked as well as the return value, so a frame that was
    // painted but reported as not drawn would still fail.
    const auto paintedBefore = painter_->Frame();
    EXPECT_EQ(DrawsIn(30), 0);
    EXPECT_EQ(w_.GetTime().frameCount, framesBefore + 30);
    EXPECT_EQ(painter_->Frame(), paintedBefore);
}

TEST_F(DrawIfChangedTest, EachChangeToWhatIsDrawnDrawsOnce) {
    struct Case {
        const char* what;
        std::function<void()> change;
        // True expects exactly one draw in the three frames after the change, false expects none.
        bool draws;
    };
    // Both references are taken before any case runs. Cases using the walker must therefore stay
    // ahead of the one that destroys it.
    GameObject& walker = sprite_->GetGameObject();
    GameObject& cell = images_[1]->GetGameObject();
    // The cases run in order on one scene and build on each other, so moving one can change its
    // result. The second "Bye" is no change only because the first came before it. Rotation goes
    // to 30 and then locally to 45, since the walker has no parent and a repeated angle would
    // change nothing. Ignoring parent groups shows only because the canvas group's alpha was set
    // to 0.5 just before.
    const Case cases[] = {
        {"a sprite object moved", [&] { walker.GetTransform().SetPosition({120, 100, 0}); }, true},
        {"moved to where it is", [&] { walker.GetTransform().SetPosition(walker.GetTransform().Position()); }, false},
        {"rotated", [&] { walker.GetTransform().SetRotation(30); }, true},
        {"rotated locally", [&] { walker.GetTransform().SetLocalRotation(45); }, true},
        {"scaled", [&] { walker.GetTransform().SetLocalScale({2, 2, 1}); }, true},
        {"sprite renderer's colour", [&] { sprite_->SetColor({1, 0, 0, 1}); }, true},
        {"the same colour again", [&] { sprite_->SetColor({1, 0, 0, 1}); }, false},
        {"sprite renderer's look", [&] { sprite_->SetSprite(star_); }, true},
        {"sprite renderer's order", [&] { sprite_->SetSortingOrder(3); }, true},
        {"image colour", [&] { images_[0]->SetColor({0, 1, 0, 1}); }, true},
        {"image look", [&] { images_[0]->SetSprite(star_); }, true},
        {"image fill", [&] { images_[0]->SetType(ImageType::Filled); }, true},
        {"image fill amount", [&] { images_[0]->SetFillAmount(0.5f); }, true},
        {"image fill origin", [&] { images_[0]->SetFillOrigin(2); }, true},
        {"selectable tint", [&] { images_[2]->SetStateTint({0.5f, 0.5f, 0.5f, 1}); }, true},
        {"render alpha", [&] { images_[2]->SetRenderAlpha(0.5f); }, true},
        {"text content", [&] { label_->SetText("Bye"); }, true},
        {"the same text", [&] { label_->SetText("Bye"); }, false},
        {"font size", [&] { label_->SetFontSize(20); }, true},
        {"alignment", [&] { label_->SetAlignment(TextAnchor::MiddleCenter); }, true},
        {"best fit", [&] { label_->SetBestFit(true); }, true},
        {"canvas group alpha", [&] { group_->SetAlpha(0.5f); }, true},
        {"a group no longer under the groups above", [&] { innerGroup_->SetIgnoreParentGroups(true); }, true},
        {"raycasts blocked (nothing shows)", [&] { group_->SetBlocksRaycasts(false); }, false},
        {"canvas order", [&] { canvas_->SetSortingOrder(2); }, true},
        {"anchored position", [&] { label_->GetTransform().SetAnchoredPosition({10, 10}); }, true},
        {"size", [&] { label_->GetTransform().SetSizeDelta({200, 40}); }, true},
        {"pivot", [&] { label_->GetTransform().SetPivot({0, 0}); }, true},
        {"anchors", [&] { label_->GetTransform().SetAnchors({0, 0}, {1, 1}); }, true},
        {"an image switched off", [&] { images_[1]->SetEnabled(false); }, true},
        {"and on", [&] { images_[1]->SetEnabled(true); }, true},
        {"an object deactivated", [&] { cell.SetActive(false); }, true},
        {"and activated", [&] { cell.SetActive(true); }, true},
        {"a sibling moved", [&] { cell.SetAsFirstSibling(); }, true},
        {"reparented", [&] { cell.SetParent(&canvas_->GetGameObject()); }, true},
        {"an object made", [&] { w_.CreateObject("new").AddComponent<SpriteRenderer>().SetSprite(ring_); }, true},
        {"a component added", [&] { label_->GetGameObject().AddComponent<Image>(); }, true},
        {"an object destroyed", [&] { w_.Destroy(walker); }, true},
        {"a component destroyed at once", [&] { w_.DestroyImmediate(*images_[2]); }, true},
        {"the screen resized", [&] { w_.GetScreen().SetSize(640, 360); }, true},
        {"the window exposed", [&] { frame_.Invalidate(); }, true},
        {"the background", [&] { frame_.SetBackground({0, 0, 0, 1}); }, true},
        {"a particle emitted", [&] { particles_->Emit(1); particles_->Clear(); }, true},
        {"particles cleared when there are none", [&] { particles_->Clear(); }, false},
    };
    for (const Case& c : cases) {
        c.change();
        // Looking at three frames catches both a missed change, which gives 0, and one that keeps
        // the scene drawing, which gives 2 or 3.
        EXPECT_EQ(DrawsIn(3), c.draws ? 1 : 0) << c.what;
        // Some changes could take several frames to work through the layout. Settling first keeps
        // one case's leftovers out of the next case's count.
        Settle();
        EXPECT_EQ(DrawsIn(3), 0) << "steady after: " << c.what;
    }
}

TEST_F(DrawIfChangedTest, FlyingParticlesDrawEveryFrameUntilTheyDie) {
    // Nine frames pass before the particles are counted, four here and five in Settle, so the
    // harness's step has to be longer than about 0.011 s for them to outlive 0.1 s.
    particles_->lifetime = 0.1f;
    particles_->Emit(3);
    EXPECT_EQ(DrawsIn(4), 4);
    Settle();  // past their lifetime
    EXPECT_EQ(particles_->ParticleCount(), 0u);
    EXPECT_EQ(DrawsIn(3), 0);
}

}  // namespace
