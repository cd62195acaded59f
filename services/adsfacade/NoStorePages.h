#pragma once
// The store pages before their readers exist: nothing is known, nothing is loaded.

#include "services/adsfacade/IStorePages.h"

namespace Brenk {

class NoStorePages final : public IStorePages {
public:
    std::optional<StoreAppInfo> GetCurrent() override { return std::nullopt; }
    void LoadMostImportantApp(const std::string&, std::function<void(std::string)> done) override {
        if (done) done({});
    }
    void LoadApplicationInfo(const StoreAppInfo&, const std::string&,
                             std::function<void(std::optional<StoreAppInfo>)> done) override {
        if (done) done(std::nullopt);
    }
};

}  // namespace Brenk
