#pragma once
// A link out of the game (a store page, a web page) that must not show over a dialog.

namespace Brenk {

class IExternalLinkView {
public:
    virtual ~IExternalLinkView() = default;
    // Static links sit below every overlay; others above the current top one.
    virtual bool IsStatic() const = 0;
    virtual void Show(bool param) = 0;
};

}  // namespace Brenk
