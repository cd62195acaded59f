/*
 * Checks the aspect on each enable and sets an absolute scale, so enabling twice does not compound
 * it.
 */
#include "game/treatment/scene/mouth/RescaleOnAspect.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "engine/platform/Screen.h"

void RescaleOnAspect::Describe(Engine::FieldVisitor& v) {
    v.Field("m_StartAspect", startAspect_).Field("m_EndAspect", endAspect_).Field("m_NewScale", newScale_);
}

void RescaleOnAspect::OnEnable() {
    float aspect = 1.0f;
    if (Engine::Camera* camera = Engine::Camera::Main(GetWorld())) {
        aspect = camera->Aspect();
    } else {
        const Engine::Screen& screen = GetWorld().GetScreen();
        // A 1536 by 1024 screen gives 1.5, inside the default range; with no height the aspect
        // stays 1.0, below the default start.
        if (screen.Height() > 0) aspect = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
    }
    if (aspect >= startAspect_ && aspect <= endAspect_) GetTransform().SetLocalScale(newScale_);
}
