#pragma once
// The desktop's native bridge: a registry of stand-ins, one per native class,
// owned by the bridge. Every call is recorded (the last 256) so tests can see
// what reached the native side.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/bridge/INativeBridge.h"
#include "engine/bridge/INativeStandIn.h"

namespace Engine {

struct NativeBridgeDef {
    std::string packageName = "com.example.app";
    int versionCode = 1;
};

struct BridgeCall {
    std::string className;
    std::string method;
    std::vector<BridgeValue> args;
};

class NativeBridge final : public INativeBridge {
public:
    explicit NativeBridge(NativeBridgeDef def = {});

    // ---- Registry
    // Takes the stand-in; a later one for the same class name replaces the earlier.
    template <class T>
    T& AddStandIn(std::unique_ptr<T> standIn) {
        T& ref = *standIn;
        Register(std::move(standIn));
        return ref;
    }
    // The stand-in of a class, or null.
    INativeStandIn* FindStandIn(std::string_view className) const;

    // ---- INativeBridge
    bool HasClass(std::string_view className) override { return FindStandIn(className) != nullptr; }
    BridgeValue CallStatic(std::string_view className, std::string_view method, std::span<const BridgeValue> args) override;
    BridgeValue CurrentActivity() override { return BridgeActivity{}; }
    std::string PackageName() override { return def_.packageName; }
    int VersionCode(std::string_view packageName) override;

    // ---- Record
    const std::deque<BridgeCall>& Calls() const { return calls_; }
    // Calls of one method of one class in the record.
    std::size_t CallCount(std::string_view className, std::string_view method) const;
    void ClearCalls() { calls_.clear(); }

private:
    void Register(std::unique_ptr<INativeStandIn> standIn);

    NativeBridgeDef def_;
    std::vector<std::unique_ptr<INativeStandIn>> standIns_;
    std::deque<BridgeCall> calls_;
};

}  // namespace Engine
