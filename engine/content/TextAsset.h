#pragma once
// A text file loaded as an asset (language texts, data tables). The bytes are
// kept as they are in the file.

#include <string>

namespace Engine {

struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace Engine
