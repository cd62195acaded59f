#pragma once
// The scrolling road with its lanes.

namespace QuenbyKids::Runner::Views {

class IRoadView {
public:
    virtual ~IRoadView() = default;
    // The lane's local y.
    virtual float PositionForTrack(int track) const = 0;
    virtual int CountTracks() const = 0;
    virtual int SimpleObstaclesPerGeneration() const = 0;
    virtual float MaxObstaclesOffsetPerGeneration() const = 0;
    virtual float MinObstaclesOffsetPerGeneration() const = 0;
    virtual void Tick(float speed) = 0;
};

}  // namespace QuenbyKids::Runner::Views
