/*
 * Tracks named resources from request to arrival or failure, and hands out the arrived ones under
 * a type check. Requested names are unique, so completion can compare counts: of three names, two
 * arrived and one failed give 2 + 1 = 3, which is complete though not all loaded.
 */
#include "game/state/ResourceRequestModel.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "game/state/QuenbyException.h"

namespace Quenby::Core::Models {
namespace {

std::string TypeName(std::type_index type) {
    int status = 0;
    // The demangled text is allocated with malloc, hence the free below, which also accepts the
    // null of a failed call; the raw type name then stands in.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && readable != nullptr) ? readable : type.name();
    std::free(readable);
    return name;
}

}  // namespace

bool ResourceRequestModel::IsRequested(const std::string& name) const {
    return std::any_of(requested_.begin(), requested_.end(), [&](const Requested& r) { return r.name == name; });
}

void ResourceRequestModel::RequestResource(const std::string& name, const AssetReference& assetReference,
                                           std::type_index wanted) {
    if (IsRequested(name)) throw Exception("Resource " + name + " is already requested");
    requested_.push_back(Requested{name, assetReference, wanted});
}

void ResourceRequestModel::OnResourceLoaded(const std::string& name, std::shared_ptr<const void> asset, std::type_index type) {
    // A name never asked for would count towards "all loaded".
    if (!IsRequested(name)) return;
    // A second arrival under the same name replaces the asset and leaves the count unchanged.
    loaded_.insert_or_assign(name, Loaded{std::move(asset), type});
}

void ResourceRequestModel::OnResourceFailed(const std::string& name) {
    // Counted once, and never for a name that arrived: completion adds the two up.
    if (loaded_.count(name) != 0 || std::find(failed_.begin(), failed_.end(), name) != failed_.end()) return;
    failed_.push_back(name);
}

std::shared_ptr<const void> ResourceRequestModel::GetResource(const std::string& name, std::type_index type) const {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) throw Exception("Resource " + name + " wasn't loaded");
    // The types must be identical, so asking for a base class of the stored type throws too. The
    // asset is held as a void pointer, and this check guards the cast back.
    if (it->second.type != type)
        throw Exception("Resource " + name + " excepted to be " + TypeName(type) + " but it's " + TypeName(it->second.type));
    return it->second.asset;
}

}  // namespace Quenby::Core::Models
