#pragma once
// Marks an object left in a scene that should be gone: at start it logs an
// error naming the object, the scene and why, and deactivates the object.

#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"

namespace Brenk {

class ObsoletedTemplateComponent final : public Engine::Component {
public:
    std::string comment;
    void Describe(Engine::FieldVisitor& v) { v.Field("comment", comment); }

private:
    void Start() override;
};

}  // namespace Brenk
