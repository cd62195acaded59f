#pragma once
// The game's audio groups, as indices into the framework's groups.

namespace Brenk {

enum class StreamGroup { FX = 0, VOICE = 1, MUSIC = 2 };

}  // namespace Brenk
