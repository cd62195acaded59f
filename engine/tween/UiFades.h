#pragma once
// Fades of UI widgets: the colour alpha of an image or a text, and the alpha
// of a canvas group. Each reads its start alpha when it starts, stops with its
// widget, and is reached by KillTweensOf(widget).
//
//   Fade(tweens, image, 0.0f, 0.5f).OnComplete([&] { ... });

#include "engine/tween/TweenSystem.h"

namespace Engine {

class CanvasGroup;
class Graphic;

Tween Fade(TweenSystem& tweens, Graphic& graphic, float to, float duration);
Tween Fade(TweenSystem& tweens, CanvasGroup& group, float to, float duration);

}  // namespace Engine
