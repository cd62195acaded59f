/*
 * Creates the shared table on the first write and frees it when its last entry is removed.
 */
#include "framework/services/BufferManager.h"

#include "framework/services/StaticState.h"

namespace Brenk {
namespace {
// Registers ResetStatic so that a framework reset also drops the table.
const bool g_registered = (StaticState::OnReset(&BufferManager::ResetStatic), true);
}

BufferManager::Table& BufferManager::Ensure() {
    (void)g_registered;
    if (!buffer_) buffer_ = std::make_unique<Table>();
    return *buffer_;
}

void BufferManager::RemoveVar(std::string_view key) {
    (void)g_registered;
    if (!buffer_) return;
    buffer_->erase(std::string(key));
    if (buffer_->empty()) buffer_.reset();
}

}  // namespace Brenk
