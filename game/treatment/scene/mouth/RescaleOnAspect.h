#pragma once
// Each time it is enabled: when the main camera's aspect (width over height; the
// screen's without a camera) lies from m_StartAspect to m_EndAspect, both included,
// the object takes the scale m_NewScale; otherwise its scale stays.

#include "engine/core/Component.h"
#include "engine/base/Math.h"

namespace Engine {
class FieldVisitor;
}

class RescaleOnAspect : public Engine::Component {
public:
    void Describe(Engine::FieldVisitor& v);

protected:
    void OnEnable() override;

private:
    float startAspect_ = 1.3f;
    float endAspect_ = 1.7f;
    Engine::Vec3 newScale_{1.0f, 1.0f, 1.0f};
};
