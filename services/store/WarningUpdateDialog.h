#pragma once
// The version check's update prompt on the framework's warning panel.

#include "services/store/IUpdateDialog.h"

namespace Brenk {

class WarningUpdateDialog final : public IUpdateDialog {
public:
    void ShowUpdateApplication(const UpdatePrompt& prompt) override;
};

}  // namespace Brenk
