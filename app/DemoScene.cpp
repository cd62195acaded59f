/*
 * Builds a small playable scene in code: a fixed centre, five objects circling it, and a canvas
 * with a title, a button and a ring. RegisterDemoScene() hands the World a builder that makes the
 * sounds first, because the balls and the button are given their audio sources. From then on the
 * components work frame by frame from the World's clock and input. They find what they need on
 * their own object, through a Ref or, in the reporter's case, by an object's name.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/desktop/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App {
namespace {

using Engine::Color;
using Engine::Vec2;

// Moves its object round a circle, one turn every `period` seconds.
class Orbit final : public Engine::Component {
public:
    Orbit(Engine::Vec2 centre, float radius, float period) : centre_(centre), radius_(radius), period_(period) {}

private:
    void Update() override {
        // The angle comes from the total time rather than from a sum of frame steps, so uneven
        // frames add no drift. With radius 90 and period 3, t = 0.75 gives a quarter turn, which
        // is 90 above the centre. The period is a divisor and must not be zero.
        const double t = GetWorld().GetTime().time;
        const double a = 2.0 * 3.14159265358979 * t / period_;
        GetTransform().SetPosition({centre_.x + radius_ * static_cast<float>(std::cos(a)),
                                    centre_.y + radius_ * static_cast<float>(std::sin(a)), 0.0f});
    }

    Engine::Vec2 centre_;
    float radius_;
    float period_;
};

// Reports once a second how far the first orbiting object has come.
class Reporter final : public Engine::Component {
private:
    void Start() override { StartRoutine(Report()); }

    Engine::Routine Report() {
        // The loop has no end of its own; each pass gives control back at the wait. The number
        // printed counts finished waits, while the frame count beside it comes from the World.
        for (int second = 1;; ++second) {
            co_await Engine::WaitSeconds{1.0f};
            // Looked up by name on every pass, so no pointer is kept across a wait. The name must
            // match the one the scene builder gives; with no such object the report shows (0, 0).
            const Engine::GameObject* ball = GetWorld().FindObject("Ball 0");
            const Engine::Vec3 p = ball != nullptr ? ball->GetTransform().Position() : Engine::Vec3{};
            Engine::Log::Info("demo: " + std::to_string(second) + " s, frame " +
                              std::to_string(GetWorld().GetTime().frameCount) + ", ball 0 at (" +
                              std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")");
        }
    }
};

// A ball touched with the mouse or a finger swells for a moment, pops and sparkles.
class Poke final : public Engine::Component {
public:
    // Keeps a Ref instead of the reference, so that Update() can test whether the source is still
    // there before playing it.
    explicit Poke(Engine::AudioSource& sound) : sound_(sound.SelfRef<Engine::AudioSource>()) {}

private:
    void Update() override {
        const Engine::Input& in = GetWorld().GetInput();
        // Only touch 0 counts, and only in the frame where it begins, so holding a finger down
        // does not pop the ball again. The hit area is a circle of 40 round the ball's position
        // and does not grow with the swelling.
        if (in.TouchCount() > 0 && in.GetTouch(0).phase == Engine::TouchPhase::Began &&
            Vec2::Distance(in.GetTouch(0).position, GetTransform().Position().xy()) < 40.0f) {
            swell_ = 1.0f;
            if (Engine::AudioSource* s = sound_.Get()) s->Play();
            if (auto* sparks = GetGameObject().GetComponent<Engine::ParticleSystem>()) sparks->Emit(16);
            Engine::Log::Info("demo: " + GetGameObject().Name() + " touched");
        }
        // Falls by 3 per second and stops at 0, so a pop lasts a third of a second. The touch
        // frame already takes its share: at 1/60 s swell_ goes from 1 to 0.95 and the scale is
        // 1.475.
        swell_ = std::max(0.0f, swell_ - GetWorld().GetTime().deltaTime * 3.0f);
        const float k = 1.0f + 0.5f * swell_;
        GetTransform().SetLocalScale({k, k, 1.0f});
    }

    Engine::Ref<Engine::AudioSource> sound_;
    float swell_ = 0.0f;
};

// Fills a ring once every few seconds.
class FillCycle final : public Engine::Component {
private:
    void Update() override {
        // The remainder after whole 4 s turns is the share to fill: at 5 s, 5 / 4 = 1.25 leaves
        // 0.25. It drops back to 0 at each multiple of 4 s and never reaches 1.
        if (auto* image = GetGameObject().GetComponent<Engine::Image>())
            image->SetFillAmount(static_cast<float>(std::fmod(GetWorld().GetTime().time / 4.0, 1.0)));
    }
};

std::shared_ptr<Engine::Sprite> Glyph(const char* utf8, float size) {
    auto s = std::make_shared<Engine::Sprite>();
    s->kind = Engine::SpriteKind::Glyph;
    s->glyph = utf8;
    s->size = {size, size};
    return s;
}

std::shared_ptr<Engine::Sprite> Shape(Engine::ShapeKind kind, Color fill, Vec2 size) {
    auto s = std::make_shared<Engine::Sprite>();
    s->kind = Engine::SpriteKind::Shape;
    s->shape = kind;
    s->fill = fill;
    s->size = size;
    return s;
}

std::shared_ptr<Engine::AudioClip> Clip(Engine::SynthKind kind, float frequency, float length) {
    auto c = std::make_shared<Engine::AudioClip>();
    c->synth = kind;
    c->frequency = frequency;
    c->length = length;
    return c;
}

// Both anchors sit on one point, and position is the offset of the object's middle from that
// point. The title's {0.5, 1} with {0, -50} puts its middle 50 units below the top middle of the
// canvas.
Engine::GameObject& UiObject(Engine::World& w, const char* name, Engine::GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& o = w.CreateObject(name, &parent);
    auto& t = o.GetTransform();
    t.SetAnchors(anchor, anchor);
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition(position);
    t.SetSizeDelta(size);
    return o;
}

void BuildUi(Engine::World& w, Engine::AudioSource& chime) {
    w.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    auto& canvasObject = w.CreateObject("Canvas");
    canvasObject.GetTransform().MakeRect();
    canvasObject.AddComponent<Engine::Canvas>();
    auto& scaler = canvasObject.AddComponent<Engine::CanvasScaler>();
    scaler.SetScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    // The positions and sizes below are written for a 1280 by 720 layout.
    scaler.SetReferenceResolution({1280, 720});
    scaler.SetMatchWidthOrHeight(0.5f);
    canvasObject.AddComponent<Engine::GraphicRaycaster>();

    auto& title = UiObject(w, "Title", canvasObject, {0.5f, 1.0f}, {0, -50}, {800, 70});
    auto& titleText = title.AddComponent<Engine::Text>();
    titleText.SetText("Molari demo: touch a ball");
    titleText.SetFontSize(44);
    titleText.SetAlignment(Engine::TextAnchor::MiddleCenter);
    titleText.SetColor({0.1f, 0.2f, 0.35f, 1});

    auto buttonLook = Shape(Engine::ShapeKind::RoundedRect, {1.0f, 0.85f, 0.35f, 1}, {220, 80});
    buttonLook->cornerRadius = 24;
    buttonLook->outline = {0.55f, 0.35f, 0.1f, 1};
    buttonLook->outlineWidth = 4;
    // Measured from the bottom right corner: the middle is 150 in and 70 up, so a 220 by 80 button
    // keeps 40 units free at the right and 30 below.
    auto& button = UiObject(w, "Chime button", canvasObject, {1.0f, 0.0f}, {-150, 70}, {220, 80});
    button.AddComponent<Engine::Image>().SetSprite(buttonLook);
    auto& press = button.AddComponent<Engine::Button>();
    // The handler may be called long after this function returns, so it holds a Ref and checks it
    // on each click.
    Engine::Ref<Engine::AudioSource> chimeRef = chime.SelfRef<Engine::AudioSource>();
    press.OnClick().Connect([chimeRef] {
        Engine::Log::Info("demo: chime");
        if (Engine::AudioSource* s = chimeRef.Get()) s->Play();
    });
    auto& label = UiObject(w, "Label", button, {0.5f, 0.5f}, {0, 0}, {200, 60});
    auto& labelText = label.AddComponent<Engine::Text>();
    labelText.SetText("Chime \xE2\x99\xAA");
    labelText.SetFontSize(34);
    labelText.SetAlignment(Engine::TextAnchor::MiddleCenter);
    labelText.SetColor({0.3f, 0.15f, 0.0f, 1});
    // The label covers much of the button; it is no raycast target, so presses there are left to
    // the button.
    labelText.SetRaycastTarget(false);

    auto ringLook = Shape(Engine::ShapeKind::Ring, {0.2f, 0.7f, 0.3f, 1}, {120, 120});
    auto& ring = UiObject(w, "Progress ring", canvasObject, {0.0f, 0.0f}, {110, 110}, {120, 120});
    auto& ringImage = ring.AddComponent<Engine::Image>();
    ringImage.SetSprite(ringLook);
    ringImage.SetType(Engine::ImageType::Filled);
    ringImage.SetFillMethod(Engine::FillMethod::Radial360);
    ringImage.SetFillOrigin(2);
    ringImage.SetRaycastTarget(false);
    ring.AddComponent<FillCycle>();
}

}  // namespace

void RegisterDemoScene(Engine::World& world) {
    world.Scenes().RegisterScene("demo", [](Engine::World& w, Engine::Scene&) {
        // Read when the scene is built and copied into each Orbit, so a later change of screen
        // size does not move the circles.
        const Engine::Vec2 centre = w.GetScreen().Size() * 0.5f;
        auto& sounds = w.CreateObject("Sounds");
        auto& pop = sounds.AddComponent<Engine::AudioSource>();
        pop.SetClip(Clip(Engine::SynthKind::Tone, 660.0f, 0.15f));
        auto& chime = sounds.AddComponent<Engine::AudioSource>();
        chime.SetClip(Clip(Engine::SynthKind::Chime, 880.0f, 1.2f));

        auto& sun = w.CreateObject("Centre");
        sun.GetTransform().SetPosition(Engine::Vec3(centre));
        auto sunLook = Shape(Engine::ShapeKind::Circle, {1.0f, 0.95f, 0.8f, 1}, {90, 90});
        sunLook->outline = {0.9f, 0.6f, 0.2f, 1};
        sunLook->outlineWidth = 5;
        sunLook->label = "\xF0\x9F\xA6\xB7";  // tooth
        sun.AddComponent<Engine::SpriteRenderer>().SetSprite(sunLook);

        const char* looks[] = {"\xF0\x9F\x90\xB6", "\xF0\x9F\x90\xB1", "\xF0\x9F\x90\xB0", "\xF0\x9F\x90\xBB", "\xF0\x9F\xA6\x8A"};
        for (int i = 0; i < 5; ++i) {
            auto& ball = w.CreateObject("Ball " + std::to_string(i));
            // Each ball runs 55 farther out and takes 1 s longer than the one before: ball 0 has
            // radius 90 and 3 s, ball 4 has radius 310 and 7 s. The loop count must stay within
            // the five entries of looks.
            ball.AddComponent<Orbit>(centre, 90.0f + 55.0f * static_cast<float>(i), 3.0f + static_cast<float>(i));
            ball.AddComponent<Engine::SpriteRenderer>().SetSprite(Glyph(looks[i], 64.0f));
            // Poke fetches this system from the ball by type; without it a touch still swells and
            // sounds, but throws no sparks.
            auto& sparks = ball.AddComponent<Engine::ParticleSystem>();
            sparks.lifetime = 0.6f;
            sparks.speed = 160.0f;
            sparks.size = 9.0f;
            sparks.color = {1.0f, 0.85f, 0.2f, 1.0f};
            // The five balls share the one pop source.
            ball.AddComponent<Poke>(pop);
        }
        BuildUi(w, chime);
        w.CreateObject("Reporter").AddComponent<Reporter>();
    });
}

}  // namespace App
