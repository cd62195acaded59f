/*
 * Each frame moves the kept frame time a tenth of the way to the newest one and shows its inverse.
 */
#include "services/devtools/FPSCanvas.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

std::string FPSCanvas::Format(float deltaTime) {
    // Written as a negation so that NaN also gives "0". A frame time of 0.0167 s gives 59.88,
    // shown as "60".
    if (!(deltaTime > 0.0f)) return "0";
    return std::to_string(static_cast<long long>(std::lround(1.0 / deltaTime)));
}

void FPSCanvas::Awake() { GetWorld().Scenes().DontDestroyOnLoad(GetGameObject()); }

void FPSCanvas::Update() {
    _deltaTime = Smooth(_deltaTime, GetWorld().GetTime().unscaledDeltaTime);
    if (Engine::Text* text = _text.Get()) text->SetText(Format(_deltaTime));
}

void FPSCanvas::Describe(Engine::FieldVisitor& v) { v.Field("_text", _text); }
