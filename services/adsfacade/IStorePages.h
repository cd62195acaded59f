#pragma once
// The store pages as the last-page promotion reads them. Until the store
// readers exist, NoStorePages answers "nothing" to every question.

#include <functional>
#include <optional>
#include <string>

#include "services/adsfacade/StoreAppInfo.h"

namespace Brenk {

class IStorePages {
public:
    virtual ~IStorePages() = default;
    // The running app's own store record, or nothing when it is unknown.
    virtual std::optional<StoreAppInfo> GetCurrent() = 0;
    // The first app on the publisher's developer page; `done` gets its id (empty when not found).
    virtual void LoadMostImportantApp(const std::string& accountId, std::function<void(std::string)> done) = 0;
    // The store page of an app (Android: package name; iOS: numeric id) in a language;
    // `done` gets the record preset with the asked id, filled, or nothing when it failed.
    virtual void LoadApplicationInfo(const StoreAppInfo& preset, const std::string& language,
                                     std::function<void(std::optional<StoreAppInfo>)> done) = 0;
};

}  // namespace Brenk
