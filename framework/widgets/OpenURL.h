#pragma once
// A button that opens a web address: `overrideForIOS` on iOS when set, else `URL`.

#include <string>

#include "engine/content/FieldVisitor.h"
#include "framework/services/PointerClickBase.h"

namespace Brenk {

class OpenURL final : public PointerClickBase {
public:
    std::string URL = "https://www.example.com/";  // the publisher's web site
    std::string overrideForIOS;
    void Describe(Engine::FieldVisitor& v) { v.Field("URL", URL).Field("overrideForIOS", overrideForIOS); }

protected:
    void Click(const Engine::PointerEventData& data) override;
};

}  // namespace Brenk
