/*
 * Builds the core services in MapBindings, binds them across contexts and keeps its own pointers
 * to those that need driving or direct access. Update then advances the same instances that other
 * contexts receive, so MapBindings must have run before the first Update. StartLoading is the
 * point where the context turns ready and tells the signal's listeners. The remaining helpers read
 * preferences and build the local bundle server's address.
 */
#include "game/shell/MainContext.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <array>

#include "engine/core/World.h"
#include "engine/inject/ContextView.h"
#include "engine/storage/Preferences.h"
#include "framework/services/FrameworkPlatform.h"
#include "game/shell/AssetsReadySignal.h"
#include "game/shell/Utility.h"
#include "game/shell/bundleloader/AssetLoaderService.h"
#include "game/state/ResourceLoaderService.h"

namespace Quenby::Core {
namespace {

// The first IPv4 address of this host's own name, or empty.
std::string FirstOwnIpv4() {
    // The buffer is zeroed and its last byte kept out of the call, so the name stays terminated
    // even if it is cut short.
    std::array<char, 256> host{};
    if (::gethostname(host.data(), host.size() - 1) != 0) return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.data(), nullptr, &hints, &found) != 0 || found == nullptr) return {};
    std::string address;
    // The loop ends at the first address that converts to text; an entry that fails leaves the
    // string empty and the next one is tried.
    for (const addrinfo* a = found; a != nullptr && address.empty(); a = a->ai_next) {
        if (a->ai_family != AF_INET) continue;
        std::array<char, INET_ADDRSTRLEN> text{};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, text.data(), text.size()) != nullptr) address = text.data();
    }
    ::freeaddrinfo(found);
    return address;
}

}  // namespace

MainContext::MainContext(Engine::Inject::ContextView* view) : SignalContext(view) {}

Engine::World& MainContext::GetWorld() const {
    if (auto* view = GetContextView()) return view->GetWorld();
    // Without a context view the current World is used unchecked, so one must exist by then.
    return *Engine::World::Current();
}

void MainContext::MapBindings() {
    auto& binder = Injection();
    // The game's own bundle loader is made and dropped: the game loads through the framework's bundles.
    { [[maybe_unused]] QuenbyKids::Molari::Core::Services::AssetLoaderService dormant; }
    // Bound as a value, so consumers share the instance that Update drives through the member.
    _loaderService = std::make_shared<Services::LoaderService>();
    binder.Bind<ILoaderService>().ToValue(std::static_pointer_cast<ILoaderService>(_loaderService)).CrossContext();
    // Cancels what an earlier run left pending before anything can plan anew.
    _localNotificationService = std::make_shared<NotificationServices::AndroidLocalNotificationService>(
        GetWorld().Prefs(), Brenk::FrameworkPlatform::Bridge());
    // Runs before the binding, so no consumer can obtain the service before it is initialised.
    _localNotificationService->Init();
    binder.Bind<NotificationServices::ILocalNotificationService>()
        .ToValue(std::static_pointer_cast<NotificationServices::ILocalNotificationService>(_localNotificationService))
        .CrossContext();
    _updateService = std::make_shared<Services::UpdateService>();
    _timeService = std::make_shared<Services::SmoothTimeService>();
    binder.Bind<IUpdateService>().ToValue(std::static_pointer_cast<IUpdateService>(_updateService)).CrossContext();
    binder.Bind<ITimeService>().ToValue(std::static_pointer_cast<ITimeService>(_timeService)).CrossContext();
    // No member keeps this one, since the context has no per-frame work for it.
    binder.Bind<Services::IResourceLoaderService>().To<Services::ResourceLoaderService>().ToSingleton().CrossContext();
    binder.Bind<AssetsReadySignal>().ToSingleton().CrossContext();
}

void MainContext::Update() {
    const Engine::Time& time = GetWorld().GetTime();
    // Time goes first so that loader callbacks and update listeners read this frame's smoothed
    // values rather than the last frame's.
    _timeService->Update(time.deltaTime, time.unscaledDeltaTime);
    _loaderService->Handle();
    _updateService->Update();
}

void MainContext::OnAssetsReady() { StartLoading(); }

void MainContext::StartLoading() {
    // Raised before the dispatch, so a listener that asks IsAssetsReady gets true. A repeated call
    // dispatches the signal again.
    _isAssetsReady = true;
    Injection().Get<AssetsReadySignal>()->Dispatch();
}

// A missing key reads as 0, which leaves simulation off.
bool MainContext::UseSimuationMode() const { return GetWorld().Prefs().GetInt("__assetBundleSimulation", 0) != 0; }

std::string MainContext::GetLocalServerUrl() const {
    const std::string platform = Utility::GetPlatformForAssetBundles(GetWorld().GetApplication().Platform());
    // The host is looked up again on each call and name resolution can block, so keep this out of
    // per-frame code.
    return "http://" + FirstOwnIpv4() + ":7888/AssetBundles/" + platform;
}

}  // namespace Quenby::Core
