#pragma once
// Where content sits inside a rectangle: text alignment and the child alignment
// of layout groups. Rows read top to bottom, columns left to right.

namespace Engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// Share of the free space left of the content: 0 left, 0.5 centre, 1 right.
constexpr float HorizontalShare(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// Share of the free space above the content: 0 top, 0.5 middle, 1 bottom.
constexpr float VerticalShare(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace Engine
