#pragma once
// A tool of the throat's inner window. Its looks are its own appearance
// templates (it has no skins); the inner tool panel shows
// Appearances()[min(saved skin index, count - 1)].

#include <span>

#include "game/state/IToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class IInnerWindowToolConfigModel : public IToolConfigModel {
public:
    virtual std::span<const Engine::AssetRef<Engine::ObjectTemplate>> Appearances() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
