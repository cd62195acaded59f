#pragma once
// Arbitrates the framework's overlays: each registered view has an order and
// only the views of the highest order are visible; all others are told to
// hide, and every view is hidden while a fullscreen ad is on screen. When the
// top views leave, the next order comes back.
//
// Orders given by callers: 0 = one above the current top, -1 = order 1, any
// other value as it is. Among equal orders a later view stands nearer the top.
// A view is held at most once; a view whose callback throws is logged and
// dropped. Views are not owned: each removes itself before it goes away.
// Static for one World; main thread only.

#include <cstddef>
#include <vector>

#include "framework/views/IOrderedView.h"

namespace Brenk {

class OrderedViewsManager {
public:
    // Registers or re-orders a view.
    static void AddView(IOrderedView* view, int order = 0);
    // Unregisters a view without telling it anything; an unknown view is ignored.
    static void RemoveView(IOrderedView* view);
    // While off (a fullscreen ad shows) every view is hidden.
    static void SetVisibility(bool visible);
    // Tells views their visibility: all of them, or (simple) the top group and the
    // group right under it.
    static void Refresh(bool simple = false);

    // ---- Reading
    static bool GlobalVisible();
    static std::size_t Count();
    // The order a view is registered with; false when it is not registered.
    static bool OrderOf(const IOrderedView* view, int& order);
    // The top order; 0 when no view is registered.
    static int TopOrder();

    static void ResetStatic();

private:
    struct Node {
        int order;
        IOrderedView* value;
    };

    static void EnsureStarted();
    static void OnFullscreenAdVisibilityChanged(bool visible);
    // Tells one view; on a throw logs it, drops the node (with a refresh) and answers false.
    [[nodiscard]] static bool TryVisibilityChange(std::size_t index, bool visible);
    static void Delete(std::size_t index, bool refresh);
    static std::size_t Find(const IOrderedView* view);

    // Ascending by order, the top node last.
    static inline std::vector<Node> nodes_;
    static inline bool globalVisible_ = true;
    static inline bool started_ = false;
};

}  // namespace Brenk
