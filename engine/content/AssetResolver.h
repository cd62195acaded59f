#pragma once
// Turns an asset address into a loaded asset of a C++ type; used by the field
// reader for asset references. Built-in resources and loaded bundles answer.

#include <memory>
#include <string>
#include <typeindex>

#include "engine/content/AssetRef.h"

namespace Engine {

class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    // The asset of exactly `type`, or nullptr with `error` saying why.
    virtual std::shared_ptr<const void> Resolve(const AssetAddress& address, std::type_index type,
                                                std::string& error) = 0;
};

}  // namespace Engine
