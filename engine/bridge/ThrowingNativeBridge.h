#pragma once
// A bridge whose native side always fails, for the callers' failure paths:
// with classes "present" every call throws; with them absent no class is found
// (and calls throw too). The activity, package name and version code throw.

#include <string>

#include "engine/bridge/INativeBridge.h"

namespace Engine {

class ThrowingNativeBridge final : public INativeBridge {
public:
    explicit ThrowingNativeBridge(bool classesPresent = true) : classesPresent_(classesPresent) {}

    bool HasClass(std::string_view) override { return classesPresent_; }
    BridgeValue CallStatic(std::string_view className, std::string_view method, std::span<const BridgeValue> args) override;
    BridgeValue CurrentActivity() override;
    std::string PackageName() override;
    int VersionCode(std::string_view packageName) override;

    // Calls attempted through CallStatic.
    int Attempts() const { return attempts_; }

private:
    bool classesPresent_;
    int attempts_ = 0;
};

}  // namespace Engine
