/*
 * Holds the best-fit size rule of the text widget and the list of its data fields.
 */
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

namespace Engine {

void Text::SetBestFitSizes(int minSize, int maxSize) {
    // The minimum goes first because the maximum is raised to it: sizes 20 and 12 become 20 and
    // 20.
    SetDrawn(bestFitMin_, std::max(1, minSize));
    SetDrawn(bestFitMax_, std::max(bestFitMin_, maxSize));
}

void Text::Describe(FieldVisitor& v) {
    Graphic::Describe(v);
    v.Field("text", text_)
        .Field("font", font_)
        .Field("fontSize", fontSize_)
        .Field("alignment", alignment_)
        .Field("richText", richText_)
        .Field("rightToLeft", rightToLeft_)
        .Field("bestFit", bestFit_)
        .Field("minSize", bestFitMin_)
        .Field("maxSize", bestFitMax_);
}

}  // namespace Engine
