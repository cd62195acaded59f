#pragma once
// Any routine made into a loadable. It has no real progress: a ramp that
// repeats every 3 1/3 seconds of game time keeps a loading bar moving.

#include <string>

#include "framework/scenes/LoadableObject.h"

namespace Brenk {

class LoadableEnumerator final : public LoadableObject {
public:
    LoadableEnumerator(std::string identifier, Engine::Routine instruction);
    float progress() const override;

protected:
    // The routine given; once.
    Engine::Routine GetInstruction() override { return std::move(instruction_); }

private:
    Engine::Routine instruction_;
};

}  // namespace Brenk
