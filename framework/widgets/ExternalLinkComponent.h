#pragma once
// An external link on a scene object: registered with the external links while
// enabled, raising its show and hide events as dialogs cover and uncover it.

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/base/Event.h"
#include "framework/widgets/IExternalLinkView.h"

namespace Brenk {

class ExternalLinkComponent final : public Engine::Component, public IExternalLinkView {
public:
    bool is_static = false;
    Engine::Event<> OnExternalLinkHide;
    Engine::Event<> OnExternalLinkShow;

    void CreateLink();
    void DestroyLink();
    bool IsStatic() const override { return is_static; }
    void Show(bool param) override;
    void Describe(Engine::FieldVisitor& v) { v.Field("is_static", is_static); }

private:
    void OnEnable() override { CreateLink(); }
    void OnDisable() override { DestroyLink(); }
};

}  // namespace Brenk
