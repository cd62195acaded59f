// Counts heap allocations made while drawing steady frames, the renderer's own
// (through SDL's allocator) included. Lives in its own executable because it
// counts every allocation of the program.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/DrawResources.h"
#include "engine/desktop/FrameRenderer.h"
#include "engine/desktop/Painter.h"
#include "engine/desktop/SpriteRenderer.h"
#include "engine/physics/Camera.h"
#include "engine/physics/LineRenderer.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/testing/AllocationCounter.h"

using namespace Engine;

namespace {

// SDL's allocator, wrapped to count its allocations while installed.
class SdlAllocationCount {
public:
    // Saves the current functions before putting the counting ones in place. Only one instance may
    // exist at a time: a second would save Malloc as malloc_, and Malloc would then call itself.
    // Frees are not counted, so free_ is passed on unchanged.
    SdlAllocationCount() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions(&Malloc, &Calloc, &Realloc, free_);
    }
    // Blocks allocated while counting can still be freed afterwards, since the wrappers pass on
    // the original allocator's pointers untouched.
    ~SdlAllocationCount() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    SdlAllocationCount(const SdlAllocationCount&) = delete;
    SdlAllocationCount& operator=(const SdlAllocationCount&) = delete;
    // The count is not reset, so callers compare two readings.
    static long Count() { return count_.load(); }

private:
    static void* Malloc(size_t n) {
        ++count_;
        return malloc_(n);
    }
    static void* Calloc(size_t n, size_t size) {
        ++count_;
        return calloc_(n, size);
    }
    // Counts each call, even one that resizes the block in place.
    static void* Realloc(void* p, size_t n) {
        ++count_;
        return realloc_(p, n);
    }
    // These are static because SDL takes plain functions with no user data, so the wrappers have
    // no instance to look at.
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static inline std::atomic<long> count_{0};
};

// Takes the angle from the clock, so the sprites keep turning and the measured frames are not
// copies of one picture.
struct Spin : Component {
    void Update() override { GetTransform().SetLocalRotation(static_cast<float>(GetWorld().GetTime().time) * 40.0f); }
};

// A camera view sweeping across the screen, as a magnifier under a moving pointer.
struct Sweep : Component {
    void Update() override {
        const float t = static_cast<float>(GetWorld().GetTime().time);
        // Keeps only the fraction of t, so the view runs from x = 100 towards 700 and jumps back
        // at each whole number: t = 2.25 gives 100 + 600 * 0.25 = 250.
        GetGameObject().GetComponent<Camera>()->SetPixelRect({100.0f + 600.0f * (t - static_cast<float>(static_cast<int>(t))), 200, 256, 256});
        GetTransform().SetPosition({t, 0, 0});
    }
};

TEST(SteadyDrawing, AllocatesNothing) {
    Testing::Harness h({.captureLogs = false});
    World& w = h.GetWorld();
    auto glyph = std::make_shared<Sprite>();
    glyph->kind = SpriteKind::Glyph;
    glyph->glyph = "\xF0\x9F\xA6\xB7";
    auto ring = std::make_shared<Sprite>();
    ring->shape = ShapeKind::Ring;
    for (int i = 0; i < 40; ++i) {
        auto& o = w.CreateObject("sprite");
        o.GetTransform().SetPosition({static_cast<float>(30 * i), 300, 0});
        // Forty objects share two sprites, so their rasters can be reused while positions and
        // angles differ.
        o.AddComponent<SpriteRenderer>().SetSprite(i % 2 == 0 ? glyph : ring);
        o.AddComponent<Spin>();
    }
    auto& canvas = w.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasGroup>().SetAlpha(0.8f);
    auto& viewport = w.CreateObject("viewport", &canvas);
    viewport.GetTransform().SetSizeDelta({400, 300});
    viewport.AddComponent<RectMask>();
    for (int i = 0; i < 30; ++i) {
        auto& item = w.CreateObject("item", &viewport);
        // Positions run from -300 to 280, wider than the 400 wide viewport, so some items lie
        // outside it and the mask has work to do.
        item.GetTransform().SetAnchoredPosition({static_cast<float>(i * 20 - 300), 0});
        auto& image = item.AddComponent<Image>();
        image.SetSprite(ring);
        image.SetType(ImageType::Filled);
        image.SetFillAmount(0.6f);
        auto& plain = w.CreateObject("plain", &item);
        plain.AddComponent<Image>().SetColor({0.2f, 0.4f, 0.6f, 0.5f});
        auto& label = w.CreateObject("label", &item);
        // Each label has its own text, so they cannot share one drawn picture.
        label.AddComponent<Text>().SetText("Label " + std::to_string(i));
    }

    auto& main = w.CreateObject("main");
    main.SetTag(Camera::kMainCameraTag);
    main.AddComponent<Camera>();
    auto& glass = w.CreateObject("glass");
    glass.AddComponent<Camera>().SetOrthographicSize(1.0f);
    glass.AddComponent<Sweep>();
    auto& rim = w.CreateObject("rim", &glass);
    auto& line = rim.AddComponent<LineRenderer>();
    const Vec3 corners[] = {{-2, -2, -1}, {-2, 2, -1}, {2, 2, -1}, {2, -2, -1}};
    line.SetPositions(corners);
    // The corners are relative to the rim, a child of the glass object, so the frame travels with
    // the sweeping camera.
    line.SetUseWorldSpace(false);
    line.SetWidths(0.2f, 0.2f);
    line.SetColors(Color::Black(), Color::Black());

    // Installed before the resources, surface and renderer are made, so their SDL allocations go
    // through the counters from the start.
    SdlAllocationCount sdl;
    DrawResources resources(h.GetPaths().resources);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    // Draws into the surface in memory, so the test needs no window.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block destroys the painter before the renderer that it draws with.
        Painter painter(renderer, resources.Sprites(), resources.Texts());
        FrameRenderer frame;
        auto step = [&] {
            // Steps the world as well as drawing it, so an allocation in an update or in layout
            // also fails the test.
            h.Step();
            frame.Draw(w, painter);
        };
        for (int i = 0; i < 10; ++i) step();  // warm up: rasters, textures, list growth
        // Read only after the warm-up. From here the limit is zero, so one allocation anywhere in
        // the 30 frames is enough to fail.
        const long before = Engine::Testing::AllocationCount();
        const long sdlBefore = SdlAllocationCount::Count();
        for (int i = 0; i < 30; ++i) step();
        EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
        EXPECT_EQ(SdlAllocationCount::Count() - sdlBefore, 0) << "allocations of the renderer";
        // Shows that the frames really drew something, as an empty frame would pass the two checks
        // above too. The 30 labels with the glyph and the ring make more than 30.
        EXPECT_GT(painter.TextureCount(), 30u);
    }
    SDL_DestroyRenderer(renderer);
    // Freed after the renderer, which draws into this surface.
    SDL_FreeSurface(target);
}

}  // namespace
