/*
 * Keeps a sorted list of views and tells them to show or hide when the list or the global flag
 * changes. AddView and RemoveView edit the list and then have the affected views told, while the
 * fullscreen ad event reaches Refresh through SetVisibility. Callbacks to views go through
 * TryVisibilityChange, where a throw removes the view and can start a nested Refresh. The state is
 * static and ResetStatic clears it.
 */
#include "framework/views/OrderedViewsManager.h"

#include <string>

#include "engine/base/Log.h"
#include "framework/services/AgentObject.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"
#include "services/ads/AdsInterop.h"

namespace Brenk {
namespace {

const bool g_registered = (StaticState::OnReset(&OrderedViewsManager::ResetStatic), true);
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

void OrderedViewsManager::EnsureStarted() {
    (void)g_registered;
    if (started_) return;
    started_ = true;
    ADS::Core::AdsInterop::AddOnFullscreenAdVisibilityChanged(&OrderedViewsManager::OnFullscreenAdVisibilityChanged);
}

void OrderedViewsManager::OnFullscreenAdVisibilityChanged(bool visible) { SetVisibility(!visible); }

std::size_t OrderedViewsManager::Find(const IOrderedView* view) {
    // The test compares i before the decrement, so the body sees size-1 down to 0 and does not run
    // for an empty list.
    for (std::size_t i = nodes_.size(); i-- > 0;)
        if (nodes_[i].value == view) return i;
    return kNone;
}

void OrderedViewsManager::AddView(IOrderedView* view, int order) {
    if (view == nullptr) {
        Engine::Log::Error("Ordered Views: You trying add is NULL");
        return;
    }
    EnsureStarted();
    if (nodes_.empty()) {
        nodes_.push_back(Node{order == 0 || order == -1 ? 1 : order, view});
        Refresh();
        return;
    }
    // With a top order of 5, order 0 becomes 6, -1 becomes 1 and 3 stays 3.
    const int e = order == -1 ? 1 : order == 0 ? nodes_.back().order + 1 : order;
    std::size_t anchor = kNone;
    std::size_t existing = kNone;
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        // The anchor is the topmost node not above e. For orders 1, 3, 3, 5 and e = 3 it is index
        // 2, so the new node goes in at 3, above its equals.
        if (anchor == kNone && nodes_[i].order <= e) anchor = i;
        if (nodes_[i].value == view) existing = i;
    }
    if (existing != kNone) {
        const int at = nodes_[existing].order;
        // Nothing moves when the order is unchanged, or when order 0 is asked for a view already
        // in the top group: e is top + 1 there, so at == e - 1 means at is the top order.
        if (at == e || (order == 0 && at == e - 1)) return;
        Delete(existing, existing + 1 == nodes_.size());
        AddView(view, order);
        return;
    }
    const std::size_t at = anchor == kNone ? 0 : anchor + 1;
    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(at), Node{e, view});
    // A view with the top order also lands last, so going past this branch means e is below the
    // top and the view has to be hidden.
    if (at + 1 == nodes_.size()) {
        Refresh(true);
        return;
    }
    const Node& top = nodes_.back();
    Engine::Log::Info("Ordered Views: You added new View with low order and call hide. Your order: " + std::to_string(e) +
                      " < top order: " + std::to_string(top.order) + " of " + TypeFullName(typeid(*top.value)));
    // A view that throws is logged and dropped inside; the views above are untouched either way.
    (void)TryVisibilityChange(at, false);
}

void OrderedViewsManager::RemoveView(IOrderedView* view) {
    if (view == nullptr) {
        Engine::Log::Error("Ordered Views: You trying remove is NULL view");
        return;
    }
    const std::size_t i = Find(view);
    if (i != kNone) Delete(i, true);
}

void OrderedViewsManager::Delete(std::size_t index, bool refresh) {
    // Removing any other node leaves the top order as it was, even inside the top group, so no
    // view needs to be told.
    const bool wasTop = index + 1 == nodes_.size();
    nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(index));
    if (wasTop && refresh) Refresh(true);
}

void OrderedViewsManager::SetVisibility(bool visible) {
    EnsureStarted();
    if (globalVisible_ == visible) return;
    globalVisible_ = visible;
    Refresh();
}

void OrderedViewsManager::Refresh(bool simple) {
    if (nodes_.empty()) return;
    const int top = nodes_.back().order;
    bool belowTop = false;
    int under = 0;
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        if (i >= nodes_.size()) break;  // a callback removed views
        const int order = nodes_[i].order;
        if (order != top) {
            if (!belowTop) {
                belowTop = true;
                under = order;
            } else if (simple && globalVisible_ && order != under) {
                // For orders 1, 2, 5 a simple refresh shows 5, hides 2 and stops at 1. While
                // globally hidden it walks the whole list.
                break;  // the groups further down are hidden already
            }
        }
        // After a throw the walk ends, because the list has changed; if the failing view was still
        // the top node, Delete has already run its own Refresh.
        if (!TryVisibilityChange(i, globalVisible_ && order == top)) break;
    }
}

bool OrderedViewsManager::TryVisibilityChange(std::size_t index, bool visible) {
    IOrderedView* view = nodes_[index].value;
    try {
        view->OnVisibilityChanged(visible);
        return true;
    } catch (...) {
        Utils::LogCurrentException("Ordered View");
        // The callback may have added or removed views before it threw, so the index is looked up
        // again.
        const std::size_t i = Find(view);
        if (i != kNone) Delete(i, true);
        return false;
    }
}

bool OrderedViewsManager::GlobalVisible() { return globalVisible_; }
std::size_t OrderedViewsManager::Count() { return nodes_.size(); }

bool OrderedViewsManager::OrderOf(const IOrderedView* view, int& order) {
    const std::size_t i = Find(view);
    if (i == kNone) return false;
    order = nodes_[i].order;
    return true;
}

int OrderedViewsManager::TopOrder() { return nodes_.empty() ? 0 : nodes_.back().order; }

void OrderedViewsManager::ResetStatic() {
    nodes_.clear();
    globalVisible_ = true;
    started_ = false;
}

}  // namespace Brenk
