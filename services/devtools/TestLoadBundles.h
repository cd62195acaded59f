#pragma once
// A developer test component: on start it loads each named bundle of the
// bundle storage in turn, writing at error level the name, the loader's
// progress every frame until the bundle is in, and "succes" (then unloading
// the bundle with its objects) or "error". Its object is kept across loads.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Engine {
class FieldVisitor;
}

class TestLoadBundles final : public Engine::Component {
public:
    std::vector<std::string> m_BundlesForTest;
    void Describe(Engine::FieldVisitor& v);

private:
    void Start() override;
    Engine::Routine LoadAll();
};
