#pragma once
// The framework's "update the app" dialog as the version check asks for it.
// The warning panel fills this once it is there; until then the check logs
// that it had nothing to show the prompt with.

#include <functional>

namespace Brenk {

struct UpdatePrompt {
    // True: cancel and a tap beside the dialog close it. False: only the buttons act.
    bool closable = true;
    // Opens the store page; the dialog stays open.
    std::function<void()> onAccept;
    // Null closes the dialog; otherwise runs instead (quits the app once the grace period is over).
    std::function<void()> onCancel;
};

class IUpdateDialog {
public:
    virtual ~IUpdateDialog() = default;
    virtual void ShowUpdateApplication(const UpdatePrompt& prompt) = 0;
};

}  // namespace Brenk
