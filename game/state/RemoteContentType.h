#pragma once
// The availability class that the remote configuration gives one patient or vehicle key.

#include <string>

#include "game/state/ContentType.h"

namespace QuenbyKids::Molari::Core::Models {

struct RemoteContentType {
    RemoteContentType(std::string key, Molari::ContentType contentType) : Key(std::move(key)), ContentType(contentType) {}

    std::string Key;
    Molari::ContentType ContentType;

    bool operator==(const RemoteContentType&) const = default;
};

}  // namespace QuenbyKids::Molari::Core::Models
