#include "game/shell/ButtonPulsation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"

void ButtonPulsation::Pulse() {
    // Linked to the object, so the chain ends with it and no completion runs after.
    pulse_ = Engine::TweenSystem::For(GetWorld())
                 .Scale(GetGameObject(), SCALE, DURATION)
                 .SetLoops(LOOPS, Engine::LoopType::Yoyo)
                 .SetDelay(DELAY)
                 .SetLink(GetGameObject())
                 .OnComplete([this] { Pulse(); });
}
