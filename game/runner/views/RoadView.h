#pragma once
// The endlessly scrolling road: its first child (the container) holds one segment
// look, copied three times on awake so the road is four segments wide; the
// container slides left by up to one segment and jumps back unseen. The lane
// markers give the lanes' heights.

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/inject/View.h"
#include "game/runner/views/IRoadView.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Runner::Views {

class RoadView : public Engine::Inject::View, public IRoadView {
public:
    // The copies overlap their neighbour by this much, so no seam shows between them.
    static constexpr float SEGMENT_OVERLAP = 0.1f;
    static constexpr int COPIES = 3;

    // "_countTracks", "_trackPositions", "_maxObstaclesOffset", "_minObstaclesOffset", "_simpleObstaclesPerGeneration"
    void Describe(Engine::FieldVisitor& v);

    // 0 for a lane the road does not have (logged).
    float PositionForTrack(int track) const override;
    int CountTracks() const override { return countTracks_; }
    int SimpleObstaclesPerGeneration() const override { return simpleObstaclesPerGeneration_; }
    float MaxObstaclesOffsetPerGeneration() const override { return maxObstaclesOffset_; }
    float MinObstaclesOffsetPerGeneration() const override { return minObstaclesOffset_; }
    void Tick(float speed) override;

    // The scroll offset and the width of one segment.
    float Offset() const { return lastSpeed_; }
    float SpritesSize() const { return spritesSize_; }
    Engine::GameObject* Container() const { return container_.Get(); }

protected:
    void OnViewAwake() override;

private:
    void MakeSegments();
    void ReadLanes();

    Engine::Ref<Engine::GameObject> container_;
    float lastSpeed_ = 0.0f;
    float spritesSize_ = 0.0f;
    int countTracks_ = 0;
    std::vector<Engine::Ref<Engine::GameObject>> trackPositions_;
    float maxObstaclesOffset_ = 15.0f;
    float minObstaclesOffset_ = 10.0f;
    int simpleObstaclesPerGeneration_ = 2;
    std::vector<float> positionForTrack_;
};

}  // namespace QuenbyKids::Runner::Views
