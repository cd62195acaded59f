/*
 * Supplies the UI enums' text names through one EnumNames overload per enum, and passes the
 * members of two structs to a visitor under fixed text keys. The enum argument is unnamed and
 * never read: its type alone picks the overload, so a caller may pass whatever value is at hand.
 * Every table is static and constexpr, so the spans stay valid after the call, need no allocation
 * and share no mutable state.
 */
#include "engine/ui/UiFields.h"

namespace Engine {

// Names put the row before the column, as in "MiddleLeft". The table has to be static because a
// span does not own its elements: over an ordinary local array it would dangle on return.
std::span<const EnumName<TextAnchor>> EnumNames(TextAnchor) {
    static constexpr EnumName<TextAnchor> names[] = {
        {"UpperLeft", TextAnchor::UpperLeft},   {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},   {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return names;
}

// Each row pairs a name with its value, so a row's position says nothing about the enumerator's
// number. Search the span by name or value rather than indexing it with the enum.
std::span<const EnumName<ImageType>> EnumNames(ImageType) {
    static constexpr EnumName<ImageType> names[] = {
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
    return names;
}

std::span<const EnumName<FillMethod>> EnumNames(FillMethod) {
    static constexpr EnumName<FillMethod> names[] = {{"Horizontal", FillMethod::Horizontal},
                                                     {"Vertical", FillMethod::Vertical},
                                                     {"Radial360", FillMethod::Radial360}};
    return names;
}

// A single row still gives a span of length one, since the array takes its size from its
// initialiser. A value without a row has no name in the span, and the compiler does not report the
// gap.
std::span<const EnumName<RenderMode>> EnumNames(RenderMode) {
    static constexpr EnumName<RenderMode> names[] = {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}};
    return names;
}

std::span<const EnumName<ScaleMode>> EnumNames(ScaleMode) {
    static constexpr EnumName<ScaleMode> names[] = {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                                    {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}};
    return names;
}

std::span<const EnumName<ScreenMatchMode>> EnumNames(ScreenMatchMode) {
    static constexpr EnumName<ScreenMatchMode> names[] = {
        {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
        {"Expand", ScreenMatchMode::Expand},
        {"Shrink", ScreenMatchMode::Shrink}};
    return names;
}

std::span<const EnumName<SelectableTransition>> EnumNames(SelectableTransition) {
    static constexpr EnumName<SelectableTransition> names[] = {{"None", SelectableTransition::None},
                                                               {"ColorTint", SelectableTransition::ColorTint}};
    return names;
}

std::span<const EnumName<SliderDirection>> EnumNames(SliderDirection) {
    static constexpr EnumName<SliderDirection> names[] = {{"LeftToRight", SliderDirection::LeftToRight},
                                                          {"RightToLeft", SliderDirection::RightToLeft},
                                                          {"BottomToTop", SliderDirection::BottomToTop},
                                                          {"TopToBottom", SliderDirection::TopToBottom}};
    return names;
}

std::span<const EnumName<InputContentType>> EnumNames(InputContentType) {
    static constexpr EnumName<InputContentType> names[] = {{"Standard", InputContentType::Standard},
                                                           {"IntegerNumber", InputContentType::IntegerNumber},
                                                           {"Pin", InputContentType::Pin}};
    return names;
}

std::span<const EnumName<GridCorner>> EnumNames(GridCorner) {
    static constexpr EnumName<GridCorner> names[] = {{"UpperLeft", GridCorner::UpperLeft},
                                                     {"UpperRight", GridCorner::UpperRight},
                                                     {"LowerLeft", GridCorner::LowerLeft},
                                                     {"LowerRight", GridCorner::LowerRight}};
    return names;
}

std::span<const EnumName<GridAxis>> EnumNames(GridAxis) {
    static constexpr EnumName<GridAxis> names[] = {{"Horizontal", GridAxis::Horizontal},
                                                   {"Vertical", GridAxis::Vertical}};
    return names;
}

std::span<const EnumName<GridConstraint>> EnumNames(GridConstraint) {
    static constexpr EnumName<GridConstraint> names[] = {{"Flexible", GridConstraint::Flexible},
                                                         {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                         {"FixedRowCount", GridConstraint::FixedRowCount}};
    return names;
}

// The keys are string literals, so renaming a member leaves the text form alone, while changing a
// key changes what templates and scenes must contain. Each Field call is made on the result of the
// one before, so members are visited in the order written.
void Describe(ColorBlock& c, FieldVisitor& v) {
    v.Field("normal", c.normal)
        .Field("highlighted", c.highlighted)
        .Field("pressed", c.pressed)
        .Field("selected", c.selected)
        .Field("disabled", c.disabled)
        .Field("colorMultiplier", c.colorMultiplier)
        .Field("fadeDuration", c.fadeDuration);
}

// The sides go left, right, top, bottom, not clockwise. Being keyed by name, each value is tied to
// its side by the key.
void Describe(RectOffset& r, FieldVisitor& v) {
    v.Field("left", r.left).Field("right", r.right).Field("top", r.top).Field("bottom", r.bottom);
}

}  // namespace Engine
