#pragma once
// Whether and how the device reaches the network. On the desktop the state
// comes from the network interfaces (any interface that is up, not loopback,
// with an address counts as a local network); tests and the developer tools
// set it directly.

#include <cstdint>

namespace Engine {

// Values match the engine numbering the game stores and compares.
enum class NetworkState : std::uint8_t { NotReachable = 0, CarrierDataNetwork = 1, LocalAreaNetwork = 2 };

class NetworkReachability {
public:
    // Starts as LocalAreaNetwork, so headless runs behave as online unless told otherwise.
    NetworkReachability() = default;

    NetworkState Get() const { return state_; }
    bool IsReachable() const { return state_ != NetworkState::NotReachable; }
    void Set(NetworkState state) { state_ = state; }
    // Reads the desktop's interfaces into the state; returns it.
    NetworkState Refresh();

    // The desktop's interfaces as a state (getifaddrs).
    static NetworkState DetectDesktop();

private:
    NetworkState state_ = NetworkState::LocalAreaNetwork;
};

}  // namespace Engine
