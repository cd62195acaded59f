#pragma once
// The store readers as the last-page promotion asks for them: the current
// app's record, the publisher's most important app and an app's store page.
// Each answer arrives once, on the main thread; requests still running when
// this object goes are aborted without an answer.

#include <memory>
#include <vector>

#include "services/adsfacade/IStorePages.h"
#include "services/store/ApplicationInfo.h"

namespace Brenk::AppStore {

class AccountInfo;
class ApplicationInfoLoader;

class StorePages final : public IStorePages {
public:
    StorePages();
    ~StorePages() override;

    std::optional<StoreAppInfo> GetCurrent() override;
    void LoadMostImportantApp(const std::string& accountId, std::function<void(std::string)> done) override;
    void LoadApplicationInfo(const StoreAppInfo& preset, const std::string& language,
                             std::function<void(std::optional<StoreAppInfo>)> done) override;

    static StoreAppInfo ToStoreAppInfo(const ApplicationInfo& info);
    static ApplicationInfo FromStoreAppInfo(const StoreAppInfo& info);

private:
    struct Running;
    // Drops readers whose answer has been given.
    void Sweep();
    std::vector<std::unique_ptr<Running>> running_;
};

}  // namespace Brenk::AppStore
