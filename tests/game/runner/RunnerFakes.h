/*
 * Records what the code under test does to obstacles and gifts, and feeds it chosen random
 * numbers. The two views are road objects that only store calls and values in public fields, which
 * a test reads back or triggers itself.
 */
#pragma once
// Road-object views the tests can make from templates, and a scripted random source.

#include <deque>
#include <functional>
#include <string>

#include "engine/content/FieldVisitor.h"
#include "game/runner/views/IGiftView.h"
#include "game/runner/views/IObstacleView.h"
#include "game/runner/views/OnRoadObject.h"
#include "game/state/IRandomSource.h"

namespace RunnerTests {

class FakeObstacleView : public QuenbyKids::Runner::Views::OnRoadObject, public QuenbyKids::Runner::Views::IObstacleView {
public:
    // Lets a template set the obstacle's number under the field name "number".
    void Describe(Engine::FieldVisitor& v) { v.Field("number", number); }
    float Number() const override { return number; }
    void DestroyObstacle() override { DestroyObject(); }
    // The callback is kept and not run, so the obstacle's hiding ends only when the test calls
    // hide. A second call replaces the first callback.
    void HideAfterColision(std::function<void()> onHide) override { hide = std::move(onHide); }

    float number = 0.0f;
    std::function<void()> hide;
};

class FakeGiftView : public QuenbyKids::Runner::Views::OnRoadObject, public QuenbyKids::Runner::Views::IGiftView {
public:
    void Collect() override { ++collects; }
    void SetCollectEndPoint(Engine::Vec2 point) override { endPoint = point; }

    int collects = 0;
    Engine::Vec2 endPoint{};
};

// Hands out the queued values in order, then `fallback`.
class ScriptedRandom final : public QuenbyKids::Molari::Core::Services::IRandomSource {
public:
    // With 0.2 and 0.7 queued, three calls give 0.2, 0.7 and then the fallback.
    float Value() override {
        if (values.empty()) return fallback;
        const float v = values.front();
        values.pop_front();
        return v;
    }
    std::deque<float> values;
    float fallback = 0.0f;
};

}  // namespace RunnerTests
