#pragma once
// A drawn look held in memory: a 32-bit surface (ARGB, straight alpha) and a
// number that names it for texture caches, never reused while the backend runs.

#include <cstdint>

struct SDL_Surface;

namespace Engine {

struct Raster {
    SDL_Surface* surface = nullptr;
    std::uint64_t id = 0;
};

// A fresh id for a new raster.
std::uint64_t NextRasterId();

}  // namespace Engine
