#pragma once
// A list of handlers that may be added to and removed from any thread: each
// change swaps in a new copy of the list with compare-and-swap, and a raise
// walks the copy it loaded, so a change during a raise shows from the next one.
// A handler is listed at most once (Delegate identity), in the order added.

#include <atomic>
#include <memory>
#include <vector>

#include "framework/services/Delegate.h"

namespace Brenk {

template <class... Args>
class AtomicHandlerList {
public:
    using Handler = Delegate<Args...>;
    using Snapshot = std::shared_ptr<const std::vector<Handler>>;

    // False for a null handler or one already listed.
    bool Add(const Handler& handler) {
        if (!handler) return false;
        return Change([&](std::vector<Handler>& list) {
            for (const auto& h : list)
                if (h == handler) return false;
            list.push_back(handler);
            return true;
        });
    }
    bool Remove(const Handler& handler) {
        return Change([&](std::vector<Handler>& list) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (*it == handler) {
                    list.erase(it);
                    return true;
                }
            }
            return false;
        });
    }
    void Clear() { list_.store(Snapshot{}); }

    // The handlers as they are now; null when there are none.
    Snapshot Load() const { return list_.load(); }
    bool Empty() const {
        const Snapshot s = list_.load();
        return !s || s->empty();
    }

private:
    template <class F>
    bool Change(F&& edit) {
        Snapshot current = list_.load();
        for (;;) {
            auto next = current ? std::make_shared<std::vector<Handler>>(*current) : std::make_shared<std::vector<Handler>>();
            if (!edit(*next)) return false;
            if (list_.compare_exchange_weak(current, Snapshot(std::move(next)))) return true;
        }
    }

    std::atomic<Snapshot> list_;
};

}  // namespace Brenk
