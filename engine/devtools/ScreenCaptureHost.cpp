/*
 * Forwards a capture to the backend that is set, and turns a missing backend, a false result or a
 * std::exception into false plus a log entry.
 */
#include "engine/devtools/ScreenCaptureHost.h"

#include <exception>

#include "engine/base/Log.h"

namespace Engine {

bool ScreenCaptureHost::CaptureToPng(const std::filesystem::path& file, int sizeFactor) {
    if (capture_ == nullptr) {
        Log::Error("Screen capture: this build has no screen capture; " + file.filename().string() + " was not written");
        return false;
    }
    try {
        if (capture_->CaptureToPng(file, sizeFactor)) return true;
    } catch (const std::exception& e) {
        Log::Exception(e, "Screen capture:");
    }
    // Reached both on a false result and after an exception, which therefore logs two entries.
    Log::Error("Screen capture: " + file.filename().string() + " was not written");
    return false;
}

}  // namespace Engine
