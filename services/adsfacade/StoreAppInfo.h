#pragma once
// What the store pages tell of one app: its page texts and pictures and its ids.

#include <string>

namespace Brenk {

struct StoreAppInfo {
    std::string name;
    std::string description;
    std::string imageURL;
    std::string iconURL;
    std::string bundleId;   // the package name (Android store)
    std::string trackId;    // the numeric id (iOS store)
    std::string accountId;  // the publisher's developer account
};

}  // namespace Brenk
