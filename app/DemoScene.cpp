#include "app/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace App {
namespace {

// Moves its object round a circle, one turn every `period` seconds.
class Orbit final : public Engine::Component {
public:
    Orbit(Engine::Vec2 centre, float radius, float period) : centre_(centre), radius_(radius), period_(period) {}

private:
    void Update() override {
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
        for (int second = 1;; ++second) {
            co_await Engine::WaitSeconds{1.0f};
            const Engine::GameObject* ball = GetWorld().FindObject("Ball 0");
            const Engine::Vec3 p = ball != nullptr ? ball->GetTransform().Position() : Engine::Vec3{};
            Engine::Log::Info("demo: " + std::to_string(second) + " s, frame " +
                              std::to_string(GetWorld().GetTime().frameCount) + ", ball 0 at (" +
                              std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")");
        }
    }
};

}  // namespace

void RegisterDemoScene(Engine::World& world) {
    world.Scenes().RegisterScene("demo", [](Engine::World& w, Engine::Scene&) {
        const Engine::Vec2 centre = w.GetScreen().Size() * 0.5f;
        for (int i = 0; i < 5; ++i) {
            auto& ball = w.CreateObject("Ball " + std::to_string(i));
            ball.AddComponent<Orbit>(centre, 60.0f + 40.0f * static_cast<float>(i), 2.0f + static_cast<float>(i));
        }
        w.CreateObject("Reporter").AddComponent<Reporter>();
    });
}

}  // namespace App
