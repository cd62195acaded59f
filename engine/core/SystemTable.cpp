#include "engine/core/SystemTable.h"

#include <atomic>

namespace Engine {

std::size_t SystemTable::NextIndex() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

void SystemTable::Clear() {
    while (!order_.empty()) {
        const std::size_t index = order_.back();
        order_.pop_back();
        // Emptied first: the system's destructor finds itself gone, as its users will.
        const Slot slot = slots_[index];
        slots_[index] = {};
        slot.destroy(slot.object);
    }
}

}  // namespace Engine
