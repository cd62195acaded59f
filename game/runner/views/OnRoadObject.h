#pragma once
// The base of everything on the road: its lane and record key, and its local x.

#include <string>

#include "engine/inject/View.h"
#include "game/runner/views/IOnRoadObject.h"

namespace QuenbyKids::Runner::Views {

class OnRoadObject : public Engine::Inject::View, public virtual IOnRoadObject {
public:
    int Track() const override { return track_; }
    void SetTrack(int track) override { track_ = track; }
    const std::string& Key() const override { return key_; }
    void SetKey(std::string key) override { key_ = std::move(key); }
    void Tick(float speed) override;
    void DestroyObject() override;
    float Position() const override;
    void MoveImmediate(Engine::Vec2 position) override;

private:
    int track_ = 0;
    std::string key_;
};

}  // namespace QuenbyKids::Runner::Views
