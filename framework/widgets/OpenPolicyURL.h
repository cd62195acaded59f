#pragma once
// A button that opens the privacy policy (or the terms of use) of the project
// settings for the platform; its object is switched off at start when that
// address is empty.

#include <string>

#include "engine/content/FieldVisitor.h"
#include "framework/services/PointerClickBase.h"

namespace Brenk {

class OpenPolicyURL final : public PointerClickBase {
public:
    bool openTermsOfUse = false;
    std::string GetURL() const;
    void Describe(Engine::FieldVisitor& v) { v.Field("openTermsOfUse", openTermsOfUse); }

protected:
    void Click(const Engine::PointerEventData& data) override;

private:
    void Start() override;
};

}  // namespace Brenk
