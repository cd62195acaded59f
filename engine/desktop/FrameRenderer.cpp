/*
 * Gathers what is visible in a World into two lists, sprites_ and the UI list, and paints them in
 * order through a Painter. Draw collects once and then runs DrawScene for the frame and again for
 * each camera view, so the lists must stay unchanged until it ends. DrawIfChanged wraps Draw and
 * skips it while the World's revision and the screen size match those of its last drawing. The
 * main camera is held in main_ only while a Draw runs, and lines and world sprites are left out
 * when there is none.
 */
#include "engine/desktop/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/desktop/Painter.h"
#include "engine/desktop/SpriteRasterizer.h"
#include "engine/desktop/SpriteRenderer.h"
#include "engine/physics/Camera.h"
#include "engine/physics/CameraViewList.h"
#include "engine/physics/LineRenderer.h"
#include "engine/physics/WorldSpriteDrawList.h"
#include "engine/physics/WorldSpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {
namespace {

// Corners go from the local origin along y first, then across and back. The quads built by hand
// for particles follow the same order.
Quad QuadOf(const Transform& t, Rect local) {
    Quad q;
    const Vec2 pts[4] = {{local.x, local.y}, {local.x, local.y + local.height}, {local.x + local.width, local.y + local.height},
                         {local.x + local.width, local.y}};
    for (int i = 0; i < 4; ++i) q.corner[i] = t.TransformPoint(Vec3(pts[i])).xy();
    return q;
}

// Visits parents before children. An inactive or dying object hides its whole subtree and uses up
// no index; the index is a reference, so it runs on from one root to the next.
template <class Fn>
void WalkActive(GameObject& o, Fn& fn, std::uint32_t& index) {
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    fn(o, index++);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) WalkActive(*o.Child(i), fn, index);
}

}  // namespace

struct FrameRenderer::UiItems {
    UiDrawList list;
};

FrameRenderer::FrameRenderer()
    : ui_(std::make_unique<UiItems>()), dot_(std::make_unique<Sprite>()), views_(std::make_unique<CameraViewList>()) {
    dot_->kind = SpriteKind::Shape;
    dot_->shape = ShapeKind::Circle;
    dot_->size = {32.0f, 32.0f};
    sprites_.reserve(256);
}

FrameRenderer::~FrameRenderer() = default;

Color FrameRenderer::ClearColorOf(World& world) const {
    // The first enabled camera that clears to a colour of its own decides; else the renderer's.
    for (const Camera* camera : Camera::All(world))
        if (camera->HasClearColor()) return camera->ClearColor();
    return background_;
}

void FrameRenderer::Draw(World& world, Painter& painter) {
    painter.BeginFrame(world.GetScreen().Size(), ClearColorOf(world));
    main_ = Camera::Main(world);
    CollectSprites(world);
    ui_->list.Collect(world);
    DrawScene(painter);
    // The lists are not collected again here. A view only changes the mapping and clip the same
    // items are painted through.
    for (const CameraView& v : views_->Collect(world)) {
        painter.BeginView(v.scale, v.Map({0.0f, 0.0f}), v.clip);
        DrawScene(painter);
        painter.EndView();
    }
    // Dropped so that no pointer to a camera outlives the Draw it was looked up for.
    main_ = nullptr;
    painter.EndFrame();
}

bool FrameRenderer::DrawIfChanged(World& world, Painter& painter) {
    // Read before drawing: if the revision moves during Draw, the older value is the one stored
    // and the next call draws again.
    const std::uint64_t revision = world.Drawn().Value();
    const Vec2 screen = world.GetScreen().Size();
    if (revision == drawnRevision_ && screen == drawnScreen_) return false;
    Draw(world, painter);
    drawnRevision_ = revision;
    drawnScreen_ = screen;
    return true;
}

void FrameRenderer::CollectSprites(World& world) {
    sprites_.clear();
    std::uint32_t index = 0;
    auto collect = [this](GameObject& o, std::uint32_t i) {
        for (std::size_t c = 0; c < o.ComponentCount(); ++c) {
            Component* comp = o.ComponentAt(c);
            if (comp->IsDestroyed() || !comp->Enabled()) continue;
            // Each component becomes one item with a single pointer set, which DrawSprites tests
            // to choose how to paint it. Particles and lines have no order of their own here and
            // count as 0, so a sprite of order -1 lies under them and one of order 1 over them.
            if (auto* r = dynamic_cast<SpriteRenderer*>(comp)) sprites_.push_back({r, nullptr, nullptr, nullptr, r->SortingOrder(), i});
            else if (auto* p = dynamic_cast<ParticleSystem*>(comp)) sprites_.push_back({nullptr, p, nullptr, nullptr, 0, i});
            else if (auto* l = dynamic_cast<LineRenderer*>(comp)) sprites_.push_back({nullptr, nullptr, l, nullptr, 0, i});
            else if (auto* ws = dynamic_cast<WorldSpriteRenderer*>(comp))
                sprites_.push_back({nullptr, nullptr, nullptr, ws, ws->SortingOrder(), i});
        }
    };
    world.ForEachRoot([&](GameObject& root) { WalkActive(root, collect, index); });
    // Lower order is painted first, and hierarchy position settles ties: (order 0, index 5), (-1,
    // 9), (0, 2) become (-1, 9), (0, 2), (0, 5).
    std::sort(sprites_.begin(), sprites_.end(), [](const SpriteItem& a, const SpriteItem& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
}

void FrameRenderer::DrawScene(Painter& painter) {
    DrawSprites(painter);
    DrawUi(painter);
}

// Paints the line as one shaded quad per segment, with width and colour blended by the distance
// covered. Fewer than two points, or no main camera, draws nothing.
void FrameRenderer::DrawLine(const LineRenderer& line, Painter& painter) {
    const int n = line.PositionCount();
    if (main_ == nullptr || n < 2) return;
    const float height = main_->PixelRect().height;
    if (height <= 0.0f) return;
    // The orthographic size is half the visible height in units: 720 pixels at size 5 give 72
    // pixels a unit.
    const float pixelsPerUnit = height / (2.0f * main_->OrthographicSize());
    float total = 0.0f;
    // The full length is needed before the first quad, since each point's blend is its share of
    // it. Depth is ignored.
    for (int i = 1; i < n; ++i) total += (line.WorldPosition(i).xy() - line.WorldPosition(i - 1).xy()).Length();
    const float w0 = std::max(0.0f, line.StartWidth()), w1 = std::max(0.0f, line.EndWidth());
    float along = 0.0f;
    Vec2 a = main_->WorldToScreenPoint(line.WorldPosition(0)).xy();
    Vec3 previous = line.WorldPosition(0);
    for (int i = 1; i < n; ++i) {
        const Vec3 next = line.WorldPosition(i);
        const float length = (next.xy() - previous.xy()).Length();
        const float s0 = total > 0.0f ? along / total : 0.0f;
        along += length;
        // Segments of length 3 and 1 cover the shares 0 to 0.75 and 0.75 to 1, so neighbours meet
        // with the same width and colour.
        const float s1 = total > 0.0f ? along / total : 1.0f;
        const Vec2 b = main_->WorldToScreenPoint(next).xy();
        const Vec2 d = b - a;
        const float span = d.Length();
        // Two points on the same pixel position have no direction to take a normal from. The
        // segment is skipped, but the lines after this block still move on to its end point.
        if (span > 0.0f) {
            const Vec2 normal = Vec2{-d.y, d.x} / span;
            // Half the width goes to each side of the line: widths 1 to 3 at share 0.75 give 2.5
            // units, which at 72 pixels a unit is 90 pixels a side.
            const Vec2 h0 = normal * (0.5f * pixelsPerUnit * (w0 + (w1 - w0) * s0));
            const Vec2 h1 = normal * (0.5f * pixelsPerUnit * (w0 + (w1 - w0) * s1));
            const Color c0 = Color::Lerp(line.StartColor(), line.EndColor(), s0);
            const Color c1 = Color::Lerp(line.StartColor(), line.EndColor(), s1);
            const Quad q{{a - h0, a + h0, b + h1, b - h1}};
            // Matches the corner order of the quad: the first two corners are at the segment's
            // start, the last two at its end.
            const Color colors[4] = {c0, c0, c1, c1};
            painter.DrawShaded(q, colors);
        }
        a = b;
        previous = next;
    }
}

void FrameRenderer::DrawSprites(Painter& painter) {
    for (const SpriteItem& item : sprites_) {
        if (item.line != nullptr) {
            DrawLine(*item.line, painter);
            continue;
        }
        if (item.worldSprite != nullptr) {
            const Sprite* sprite = item.worldSprite->GetSprite().get();
            if (main_ == nullptr || sprite == nullptr) continue;
            Vec2 corners[4];
            // World sprites are placed through the main camera, unlike the plain sprites below,
            // whose transforms already give the painter's coordinates.
            WorldSpriteDrawList::ScreenCorners(*item.worldSprite, *main_, corners);
            const Quad q{{corners[0], corners[1], corners[2], corners[3]}};
            painter.DrawSprite(sprite, q, item.worldSprite->GetColor());
            continue;
        }
        if (item.particles != nullptr) {
            // The system's size is a particle's full width, and a negative one counts as 0.
            const float half = std::max(0.0f, item.particles->size) * 0.5f;
            for (const Particle& p : item.particles->Particles()) {
                const Vec2 c = p.position.xy();
                const Quad q{{c + Vec2{-half, -half}, c + Vec2{-half, half}, c + Vec2{half, half}, c + Vec2{half, -half}}};
                painter.DrawSprite(dot_.get(), q, item.particles->color);
            }
            continue;
        }
        const Sprite* sprite = item.renderer->GetSprite().get();
        if (sprite == nullptr) continue;
        const Vec2 size = SpriteRasterizer::DrawnSize(*sprite);
        // Places the pivot at the local origin, so the transform turns and scales the sprite about
        // it: a 64 x 32 look with pivot (0.5, 0.5) gets the rectangle (-32, -16, 64, 32).
        const Rect local{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
        painter.DrawSprite(sprite, QuadOf(item.renderer->GetTransform(), local), item.renderer->GetColor());
    }
}

void FrameRenderer::DrawUi(Painter& painter) {
    // Tells whether the painter still holds a clip set by an earlier item, so that it is cleared
    // only when an unclipped item follows.
    bool clipped = false;
    for (const UiDrawItem& item : ui_->list.Items()) {
        if (item.clipped) {
            // Nothing can show through an empty clip. The painter keeps its former clip, which the
            // next drawn item replaces or clears.
            if (item.clip.width <= 0.0f || item.clip.height <= 0.0f) continue;
            painter.SetClip(item.clip);
            clipped = true;
        } else if (clipped) {
            painter.ClearClip();
            clipped = false;
        }
        const Color color = item.color;
        const Transform& t = item.graphic->GetTransform();
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            const Sprite* sprite = image->GetSprite().get();
            const Rect draw = image->DrawRect();
            // A full-circle fill can't be described by a smaller rectangle, so the painter gets
            // the amount, origin and direction instead.
            if (image->Type() == ImageType::Filled && image->GetFillMethod() == FillMethod::Radial360) {
                painter.DrawRadial(sprite, QuadOf(t, draw), color, image->FillAmount(), image->GetFillOrigin(), image->FillClockwise());
            } else if (image->Type() == ImageType::Filled) {
                const Rect shown = image->FilledRect();
                // The shares below divide by this size.
                if (draw.width <= 0.0f || draw.height <= 0.0f) continue;
                // The filled part as shares of the whole rectangle: 50 of 200 wide at full height,
                // from the same corner, gives (0, 0, 0.25, 1). The quad stays that of the whole
                // image.
                const Rect part{(shown.x - draw.x) / draw.width, (shown.y - draw.y) / draw.height, shown.width / draw.width,
                                shown.height / draw.height};
                painter.DrawSprite(sprite, QuadOf(t, draw), color, part);
            } else {
                painter.DrawSprite(sprite, QuadOf(t, draw), color);
            }
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            const Rect box = t.LocalRect();
            const Vec3 scale = t.LossyScale();
            TextRequest r;
            r.text = text->GetText();
            r.fontSize = text->FontSize();
            // A mirrored object has a negative scale, but the text size and box need positive
            // lengths; the mirroring stays in the quad.
            r.scale = std::fabs(scale.y);
            r.boxWidth = static_cast<int>(box.width * std::fabs(scale.x));
            r.boxHeight = static_cast<int>(box.height * std::fabs(scale.y));
            // Turns the share into a whole number, the half rounding it to the nearest: 0 gives 0,
            // 0.5 gives 1 and 1 gives 2.
            r.align = static_cast<int>(HorizontalShare(text->Alignment()) * 2.0f + 0.5f);
            r.rightToLeft = text->RightToLeft();
            r.richText = text->RichText();
            r.bestFit = text->BestFit();
            r.bestFitMin = text->BestFitMinSize();
            r.bestFitMax = text->BestFitMaxSize();
            painter.DrawText(r, QuadOf(t, box), HorizontalShare(text->Alignment()), VerticalShare(text->Alignment()), color);
        }
    }
    // A clip left by the last item would otherwise still be set after this pass, and DrawSprites,
    // which starts the next one, doesn't clear it.
    if (clipped) painter.ClearClip();
}

}  // namespace Engine
