#include "services/notifications/AndroidLocalNotificationService.h"

#include <charconv>
#include <string>

#include "engine/bridge/INativeBridge.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"

namespace QuenbyKids::Molari::Core::Services {
namespace {

// A whole piece of decimal digits (an optional sign) as an int32, else nothing.
bool ParseId(std::string_view piece, std::int32_t& out) {
    if (piece.empty()) return false;
    const char* first = piece.data();
    const char* last = piece.data() + piece.size();
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

}  // namespace

bool AndroidLocalNotificationService::Init() {
    if (!prefs_.HasKey(PENDING_NOTIFICATIONS)) return true;
    const std::string text = prefs_.GetString(PENDING_NOTIFICATIONS);
    if (!text.empty()) {
        std::string_view rest = text;
        while (true) {
            const std::size_t comma = rest.find(',');
            std::int32_t id = 0;
            if (ParseId(rest.substr(0, comma), id) && id != 0) CancelPending(id);
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    prefs_.DeleteKey(PENDING_NOTIFICATIONS);
    (void)prefs_.Flush();  // a failed write is logged by the store
    return true;
}

void AndroidLocalNotificationService::CancelPending(std::int32_t id) {
    if (bridge_ == nullptr) return;
    try {
        bridge_->Call(kPluginClass, kCancelMethod, id);
    } catch (const std::exception& e) {
        // One failed cancel must not keep the others or the start-up from going on.
        Engine::Log::Warning(std::string("LocalNotifications: cancel of ") + std::to_string(id) + " failed: " + e.what());
    }
}

}  // namespace QuenbyKids::Molari::Core::Services
