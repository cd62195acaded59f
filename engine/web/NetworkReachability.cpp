/*
 * Derives the network state from the interface list of getifaddrs: one fitting interface is enough
 * for LocalAreaNetwork, and a failed query counts as NotReachable.
 */
#include "engine/web/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Engine {

NetworkState NetworkReachability::Refresh() {
    state_ = DetectDesktop();
    return state_;
}

NetworkState NetworkReachability::DetectDesktop() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkState::NotReachable;
    NetworkState state = NetworkState::NotReachable;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface can come without an address, so the pointer is tested before its family is
        // read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
        const int family = i->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) {
            state = NetworkState::LocalAreaNetwork;
            break;
        }
    }
    freeifaddrs(list);
    return state;
}

}  // namespace Engine
