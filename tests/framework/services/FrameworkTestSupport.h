#pragma once
// A harness whose framework statics start fresh and are dropped with it.

#include <memory>

#include "engine/testing/Harness.h"
#include "framework/services/StaticState.h"

namespace FrameworkTest {

struct Fresh {
    Fresh() { Brenk::StaticState::ResetAll(); }
};

class FrameworkHarness : private Fresh, public Engine::Testing::Harness {
public:
    explicit FrameworkHarness(Engine::Testing::HarnessOptions options = {}) : Engine::Testing::Harness(std::move(options)) {}
};

}  // namespace FrameworkTest
