#include "engine/bridge/NativeBridge.h"

#include <algorithm>

namespace Engine {
namespace {
constexpr std::size_t kRecordedCalls = 256;
}

NativeBridge::NativeBridge(NativeBridgeDef def) : def_(std::move(def)) {}

INativeStandIn* NativeBridge::FindStandIn(std::string_view className) const {
    for (const auto& s : standIns_) {
        if (s->ClassName() == className) return s.get();
    }
    return nullptr;
}

void NativeBridge::Register(std::unique_ptr<INativeStandIn> standIn) {
    std::erase_if(standIns_, [&](const auto& s) { return s->ClassName() == standIn->ClassName(); });
    standIns_.push_back(std::move(standIn));
}

BridgeValue NativeBridge::CallStatic(std::string_view className, std::string_view method, std::span<const BridgeValue> args) {
    // Dropping the oldest entry before adding keeps the record at 256 at most. Recording precedes
    // the lookup, so calls that throw are counted too.
    if (calls_.size() == kRecordedCalls) calls_.pop_front();
    calls_.push_back({std::string(className), std::string(method), {args.begin(), args.end()}});
    INativeStandIn* standIn = FindStandIn(className);
    if (!standIn) throw BridgeError("Class not found: " + std::string(className));
    return standIn->Call(method, args);
}

int NativeBridge::VersionCode(std::string_view packageName) {
    if (packageName != def_.packageName) throw BridgeError("Package not found: " + std::string(packageName));
    return def_.versionCode;
}

// Counts only what the record still holds: after 300 calls, the first 44 are gone.
std::size_t NativeBridge::CallCount(std::string_view className, std::string_view method) const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const BridgeCall& c) {
        return c.className == className && c.method == method;
    }));
}

}  // namespace Engine
