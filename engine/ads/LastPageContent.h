#pragma once
// The SDK's own promotional "last page", shown when it has nothing else. It
// counts as usable only with a destination address.

#include <string>

namespace Engine {

struct LastPageContent {
    std::string headline;
    std::string adText;
    std::string destinationURL;
    std::string imageURL;
    std::string iconURL;

    bool IsUsable() const { return !destinationURL.empty(); }
    bool operator==(const LastPageContent&) const = default;
};

}  // namespace Engine
