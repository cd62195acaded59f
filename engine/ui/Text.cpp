#include "engine/ui/Text.h"

#include <algorithm>

namespace Engine {

void Text::SetBestFitSizes(int minSize, int maxSize) {
    bestFitMin_ = std::max(1, minSize);
    bestFitMax_ = std::max(bestFitMin_, maxSize);
}

}  // namespace Engine
