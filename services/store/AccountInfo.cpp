/*
 * Requests a developer page and hands the parser's answer to the callback given at construction.
 * The callback and the running request sit in a shared Pending block, which the completion handler
 * reaches through a weak pointer. Destroying the object therefore silences a handler that runs
 * later. Each path takes the callback out before calling it, so it runs at most once.
 */
#include "services/store/AccountInfo.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/web/IWebClient.h"
#include "framework/services/FrameworkPlatform.h"
#include "services/store/ApplicationInfoLoader.h"
#include "services/store/ConstSettings.h"
#include "services/store/StorePageParser.h"

namespace Brenk::AppStore {

struct AccountInfo::Pending {
    Result result;
    std::shared_ptr<Engine::WebRequest> operation;
};

AccountInfo::AccountInfo(Engine::RuntimePlatform platform, Result result)
    : platform_(platform), pending_(std::make_shared<Pending>()) {
    pending_->result = std::move(result);
}

AccountInfo::~AccountInfo() {
    // Cleared before Abort, because a handler run from inside Abort would still find the block
    // alive; an empty callback makes it return quietly.
    pending_->result = nullptr;
    if (pending_->operation) pending_->operation->Abort();
}

std::shared_ptr<Engine::WebRequest> AccountInfo::LoadMostImportantApp(std::string_view accountID) {
    const StoreHosts& hosts = ConstSettings::Hosts();
    const bool android = platform_ == Engine::RuntimePlatform::Android;
    Engine::WebRequestDef def;
    // The "&hl=en" ending relies on the Android path already carrying a query:
    // "store/apps/dev?id=5" becomes "/store/apps/dev?id=5&hl=en" after the host. On iOS, "123"
    // gives "/us/developer/id123".
    def.url = android ? hosts.androidStore + "/" + std::string(accountID) + "&hl=en"
                      : hosts.iosStore + "/us/developer/id" + std::string(accountID);
    def.headers.push_back({"User-Agent", std::string(ApplicationInfoLoader::kUserAgent)});
    Engine::IWebClient* web = FrameworkPlatform::Web();
    if (web == nullptr) {
        Engine::Log::Warning("Load Account page with NULL operation");
        // The callback runs before this method returns here, so a caller must be ready for an
        // answer during the call.
        if (auto done = std::exchange(pending_->result, nullptr)) done(std::nullopt);
        return nullptr;
    }
    auto request = web->Send(def);
    pending_->operation = request;
    std::weak_ptr<Pending> weak = pending_;
    const std::string iosStore = hosts.iosStore;
    request->SetDoneHandler([weak, android, iosStore](Engine::WebRequest& done) {
        std::shared_ptr<Pending> pending = weak.lock();
        if (!pending) return;
        Result result = std::exchange(pending->result, nullptr);
        // Lets go of the finished request, so the destructor has nothing left to abort.
        pending->operation.reset();
        if (!result) return;
        if (!done.Succeeded()) {
            Engine::Log::Warning("Load Account page error:" + done.Error());
            result(std::nullopt);
            return;
        }
        result(android ? StorePageParser::ParseAndroidAccountPage(done.Body())
                       : StorePageParser::ParseiOSAccountPage(done.Body(), iosStore));
    });
    return request;
}

}  // namespace Brenk::AppStore
