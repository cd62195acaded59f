/*
 * Builds a scrolling road out of one segment and answers where its lanes are. On awake the segment
 * is copied around itself and the lane markers are read into a list of heights. Tick() then adds
 * to one offset, wraps it at the segment width and places the container at minus that offset.
 * PositionForTrack() reads the list only, so later moves of the markers have no effect.
 */
#include "game/runner/views/RoadView.h"

#include <fmt/format.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/WorldSpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace QuenbyKids::Runner::Views {
namespace {

// The segment is a look (sprites and their placement), so its copy is the same tree of world sprites.
Engine::GameObject& CopyLook(Engine::World& world, const Engine::GameObject& source, Engine::GameObject& parent, std::string name) {
    // Copies one object, then its children by recursion. Only the transform, the sprite renderer
    // and the active state are carried over; other components are left out.
    Engine::GameObject& copy = world.CreateObject(std::move(name), &parent);
    const Engine::Transform& from = source.GetTransform();
    Engine::Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    if (const auto* look = source.GetComponent<Engine::WorldSpriteRenderer>()) {
        auto& r = copy.AddComponent<Engine::WorldSpriteRenderer>();
        r.SetSprite(look->GetSprite());
        r.SetColor(look->GetColor());
        r.SetSortingOrder(look->SortingOrder());
        r.SetPixelsPerUnit(look->PixelsPerUnit());
        r.SetEnabled(look->Enabled());
    }
    for (std::size_t i = 0; i < source.ChildCount(); ++i) {
        const Engine::GameObject& child = *source.Child(i);
        CopyLook(world, child, copy, child.Name());
    }
    copy.SetActive(source.ActiveSelf());
    return copy;
}

}  // namespace

void RoadView::Describe(Engine::FieldVisitor& v) {
    v.Field("_countTracks", countTracks_)
        .Field("_trackPositions", trackPositions_)
        .Field("_maxObstaclesOffset", maxObstaclesOffset_)
        .Field("_minObstaclesOffset", minObstaclesOffset_)
        .Field("_simpleObstaclesPerGeneration", simpleObstaclesPerGeneration_);
}

void RoadView::OnViewAwake() {
    // ReadLanes() runs even when MakeSegments() gives up, so a road that cannot scroll still has
    // its lanes.
    MakeSegments();
    ReadLanes();
}

void RoadView::MakeSegments() {
    Engine::GameObject& road = GetGameObject();
    if (road.ChildCount() == 0) {
        Engine::Log::Error(fmt::format("RoadView '{}': no container child; the road does not scroll", road.Name()));
        return;
    }
    Engine::GameObject& container = *road.Child(0);
    container_ = container.SelfRef();
    auto* look = container.GetComponentInChildren<Engine::WorldSpriteRenderer>(true);
    if (look == nullptr) {
        Engine::Log::Error(fmt::format("RoadView '{}': no segment sprite under the container", road.Name()));
        return;
    }
    Engine::GameObject& segment = look->GetGameObject();
    const float w = look->Bounds().width;
    const Engine::Vec3 at = segment.GetTransform().Position();
    // One copy goes to the left and two to the right. For a segment at x = 0 with width 20 they
    // stand at 19.9, 39.9 and -20.
    const float xs[COPIES] = {at.x + w - SEGMENT_OVERLAP, at.x + 2.0f * w - SEGMENT_OVERLAP, at.x - w};
    for (float x : xs) {
        Engine::GameObject& copy = CopyLook(GetWorld(), segment, container, segment.Name() + "(Clone)");
        copy.GetTransform().SetPosition({x, at.y, at.z});
    }
    // Set last, so the width stays 0 when no segment was found.
    spritesSize_ = w;
}

void RoadView::ReadLanes() {
    positionForTrack_.clear();
    // A single lane lies at height 0 and its markers are not read.
    if (countTracks_ == 1) {
        positionForTrack_.push_back(0.0f);
        return;
    }
    // A missing marker still takes a slot with height 0, so the lanes after it keep their indexes.
    for (const auto& marker : trackPositions_) {
        const Engine::GameObject* object = marker.Get();
        positionForTrack_.push_back(object != nullptr ? object->GetTransform().LocalPosition().y : 0.0f);
    }
    if (static_cast<int>(positionForTrack_.size()) != countTracks_)
        Engine::Log::Error(fmt::format("RoadView '{}': {} lanes but {} lane markers", GetGameObject().Name(), countTracks_,
                                       positionForTrack_.size()));
}

float RoadView::PositionForTrack(int track) const {
    // The bound is the number of heights read, which can differ from CountTracks(); ReadLanes()
    // only logs such a mismatch.
    if (track < 0 || track >= static_cast<int>(positionForTrack_.size())) {
        Engine::Log::Error(fmt::format("RoadView '{}': no lane {}", GetGameObject().Name(), track));
        return 0.0f;
    }
    return positionForTrack_[static_cast<std::size_t>(track)];
}

void RoadView::Tick(float speed) {
    lastSpeed_ += speed;
    bool restarted = false;
    if (lastSpeed_ > spritesSize_) {
        // The offset restarts at this call's step, not at the remainder. With width 20, offset
        // 19.8 and speed 0.3 the sum 20.1 is over the width, so the offset becomes 0.3.
        lastSpeed_ = speed;
        restarted = true;
    }
    Engine::GameObject* container = container_.Get();
    // The offset has already advanced here, so Offset() goes on counting without a container.
    if (container == nullptr) return;
    Engine::Transform& t = container->GetTransform();
    const Engine::Vec3 p = t.LocalPosition();
    t.SetLocalPosition({-lastSpeed_, p.y, p.z});
    const float step = restarted ? 0.0f : GetWorld().GetTime().fixedDeltaTime;
    Engine::TweenSystem::For(GetWorld()).LocalMoveX(*container, -lastSpeed_, step);
}

}  // namespace QuenbyKids::Runner::Views
