#pragma once
// Finds the publisher's most important app: the first app listed on its
// developer page. One-shot; dropping it aborts the request without a callback.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Application.h"

namespace Engine {
class WebRequest;
}

namespace Brenk::AppStore {

class AccountInfo {
public:
    using Result = std::function<void(const std::optional<std::string>&)>;

    AccountInfo(Engine::RuntimePlatform platform, Result result);
    ~AccountInfo();
    AccountInfo(const AccountInfo&) = delete;
    AccountInfo& operator=(const AccountInfo&) = delete;

    // Android: accountID is a path such as "store/apps/dev?id=<number>"; iOS: the numeric id.
    std::shared_ptr<Engine::WebRequest> LoadMostImportantApp(std::string_view accountID);

private:
    struct Pending;
    Engine::RuntimePlatform platform_;
    std::shared_ptr<Pending> pending_;
};

}  // namespace Brenk::AppStore
