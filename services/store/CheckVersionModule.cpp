/*
 * Finds out on Android whether a newer store version exists and prompts for it. The check
 * downloads the store page or goes straight to the result remembered from an earlier one. Page
 * text runs from ParsePage to Compare, which writes the outcome to the preferences and then tells
 * the handlers. ShowCheckResult takes no version: it reads those preferences back, so Compare must
 * have stored its outcome before it is called. The dialog has to be set before a result is shown,
 * or the prompt ends as a log line.
 */
#include "services/store/CheckVersionModule.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/web/IWebClient.h"
#include "engine/web/IUrlOpener.h"
#include "engine/web/NetworkReachability.h"
#include "framework/services/AwakeStatic.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"
#include "services/analytics/AtomicHandlerList.h"
#include "services/store/ApplicationInfoLoader.h"
#include "services/store/ConstSettings.h"
#include "services/store/IUpdateDialog.h"

namespace Brenk {
namespace {

// Subscriptions may come from any thread, so the list is not a part of the World's state.
AtomicHandlerList<const std::string&>& Handlers() {
    // A function-local static is built on first use, with thread-safe initialisation, so a
    // subscriber may arrive before the other globals of the program are ready.
    static AtomicHandlerList<const std::string&> handlers;
    return handlers;
}
void ForgetHandlers() { Handlers().Clear(); }
// The comma expression calls OnReset for its effect during static initialisation, and the constant
// just takes the value true.
const bool g_registered = (StaticState::OnReset(&ForgetHandlers), true);

struct DialogState {
    IUpdateDialog* dialog = nullptr;
};

Engine::World& World() { return StaticState::World(); }
Engine::Preferences& Prefs() { return World().Prefs(); }

// Arrays compare part by part from the left, as numbers: 1.9 is lower than 1.10 because 9 < 10,
// where a text comparison would say the opposite.
bool Lower(const std::array<long long, 4>& a, const std::array<long long, 4>& b) { return a < b; }

}  // namespace

void CheckVersionModule::StaticAwake() {
    AwakeStatic::Done<CheckVersionModule>();
    if (World().GetApplication().Platform() != Engine::RuntimePlatform::Android) return;
    NextFrameCall::Add(Action(&CheckVersionModule::CheckVersion));
}

void CheckVersionModule::SetDialog(IUpdateDialog* dialog) { StaticState::Part<DialogState>().dialog = dialog; }

void CheckVersionModule::CheckVersion() {
    Engine::NetworkReachability* reachability = FrameworkPlatform::Reachability();
    // Having no reachability service counts as being online, so the download is still tried.
    const bool reachable = reachability == nullptr || reachability->IsReachable();
    if (reachable && Utils::HasTimePassed(kLastCheckPref, 1.0, true)) {
        CoroutineHandler::Start(DownloadRoutine());
    } else {
        // With no download to wait for, the decision rests on the version stored by an earlier
        // comparison.
        ShowCheckResult();
    }
}

Engine::Routine CheckVersionModule::DownloadRoutine() {
    Engine::IWebClient* web = FrameworkPlatform::Web();
    if (web == nullptr) {
        Engine::Log::Warning("Check version on market failed! Error: no web client");
        co_return;
    }
    Engine::WebRequestDef def;
    def.url = ConstSettings::Hosts().androidStore + "/store/apps/details?id=" +
              ConstSettings::GetApplicationAlias() + "&hl=en";
    def.headers.push_back({"User-Agent", std::string(AppStore::ApplicationInfoLoader::kUserAgent)});
    def.timeoutSeconds = 30.0f;
    // The shared pointer lives in the coroutine frame and so keeps the request alive across the
    // waits below.
    std::shared_ptr<Engine::WebRequest> request = web->Send(def);
    while (!request->IsDone()) co_await Engine::NextFrame{};
    if (!request->Succeeded()) {
        Engine::Log::Warning("Check version on market failed! Error:" + request->Error());
        co_return;
    }
    // Stamped after a successful download but before parsing: a failed request may be retried at
    // the next check, while a page without a readable version still counts as the day's check.
    Utils::SetCurrentTimeToPref(kLastCheckPref);
    ParsePage(request->Text());
}

bool CheckVersionModule::ParsePage(std::string_view page) {
    const std::size_t at = page.find(kMarker);
    if (at == std::string_view::npos || at == 0) return false;
    // A found marker lies wholly inside the page, so the start is never past the end, and substr
    // shortens the window when fewer than kWindow characters follow.
    const std::string_view window = page.substr(at + kMarker.size(), kWindow);
    Engine::Log::Info(std::string(window));
    // Looks for the first '>' directly followed by a digit. In "/div><span>1.2.3</span>" the first
    // '>' is followed by '<' and passed over; the second starts the version, which ends at the
    // next '<' as "1.2.3".
    for (std::size_t gt = window.find('>'); gt != std::string_view::npos; gt = window.find('>', gt + 1)) {
        if (gt + 1 >= window.size()) break;
        const char next = window[gt + 1];
        if (next < '0' || next > '9') continue;
        const std::size_t lt = window.find('<', gt + 1);
        // The version runs past the window, so its end is unknown and it is not compared.
        if (lt == std::string_view::npos) return true;
        const std::string version(window.substr(gt + 1, lt - gt - 1));
        if (version.size() == 4 || version.size() == 5) {
            // Compare has to come first, as it stores what ShowCheckResult reads. When it returns
            // false nothing was stored and no dialog is asked for.
            if (Compare(version)) ShowCheckResult();
        } else {
            Engine::Log::Warning("Check version on market failed! Error: wrong version size " +
                                 std::to_string(version.size()) + " chars.");
        }
        return true;
    }
    Engine::Log::Warning("Check version on market failed! Error: not found version");
    return false;
}

// Takes one piece per round up to the next dot: "1.2.3" stores 1, 2 and 3 and gives {1, 2, 3, -1}.
std::optional<std::array<long long, 4>> CheckVersionModule::ParseVersion(std::string_view text) {
    std::array<long long, 4> parts{-1, -1, -1, -1};
    std::size_t count = 0;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view piece = text.substr(0, dot);
        // An empty piece rejects "", "1..2" and "1.". Nine digits at most keep the value below
        // 1000000000, so it cannot overflow. The count test stops a fifth part before it would be
        // written past the array.
        if (piece.empty() || piece.size() > 9 || count == 4) return std::nullopt;
        long long value = 0;
        for (char c : piece) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        parts[count++] = value;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    // A lone number such as "12" is not taken as a version.
    if (count < 2) return std::nullopt;
    return parts;
}

void CheckVersionModule::CompareVersion(const std::string& loadedVersion) { (void)Compare(loadedVersion); }

bool CheckVersionModule::Compare(const std::string& loadedVersion) {
    const auto running = ParseVersion(World().GetApplication().Info().version);
    const auto loaded = ParseVersion(loadedVersion);
    if (!loadedVersion.empty() && (!running || !loaded)) {
        // Nothing to compare: a pending update and its first-seen time stay as they are.
        Engine::Log::Warning("Version in market: '" + loadedVersion + "' is not a version number.");
        return false;
    }
    // An empty version means no update is required and clears a pending one. It is tested first
    // because the parsed values may be missing then; for any other text the check above has made
    // sure both exist.
    if (loadedVersion.empty() || !Lower(*running, *loaded)) {
        // Both entries go together, so a later update starts a grace period of its own.
        Prefs().DeleteKey(kFirstRequiredPref);
        Prefs().DeleteKey(kRequiredVersionPref);
        Engine::Log::Info("Version in market: '" + loadedVersion + "' no update required.");
    } else {
        Prefs().SetString(kRequiredVersionPref, loadedVersion);
        // The first-seen time is kept while an update is pending: going from a required 1.3 to 1.4
        // does not restart the days already counted.
        if (!Prefs().HasKey(kFirstRequiredPref)) Utils::SetCurrentTimeToPref(kFirstRequiredPref);
        Engine::Log::Warning("Version in market: '" + loadedVersion + "' need update.");
    }
    // Handlers run after the preferences are written, so one that asks IsAvailableUpdateApp gets
    // the new outcome.
    if (auto handlers = Handlers().Load()) {
        for (const auto& handler : *handlers) handler(loadedVersion);
    }
    return true;
}

// Compares again instead of trusting that the entry exists: once the app itself runs the stored
// version, say 1.3 against 1.3, the update no longer counts as pending, even with the entry still
// there.
bool CheckVersionModule::IsAvailableUpdateApp() {
    const std::string stored = Prefs().GetString(kRequiredVersionPref);
    if (stored.empty()) return false;
    const auto running = ParseVersion(World().GetApplication().Info().version);
    const auto wanted = ParseVersion(stored);
    return running && wanted && Lower(*running, *wanted);
}

void CheckVersionModule::ShowCheckResult() {
    if (!IsAvailableUpdateApp()) return;
    const bool late = Utils::HasTimePassed(kFirstRequiredPref, kGraceDays, false);
    UpdatePrompt prompt;
    prompt.closable = !late;
    prompt.onAccept = [] {
        if (World().GetApplication().Platform() != Engine::RuntimePlatform::Android) return;
        if (Engine::IUrlOpener* opener = FrameworkPlatform::UrlOpener()) opener->OpenURL(ConstSettings::GetApplicationMarketURL());
    };
    // Left null within the grace period, which tells the dialog that cancel simply closes it.
    if (late) prompt.onCancel = [] { World().GetApplication().Quit(); };
    IUpdateDialog* dialog = StaticState::Part<DialogState>().dialog;
    if (dialog == nullptr) {
        Engine::Log::Warning("CheckVersionModule: an update is pending and there is no update dialog to show");
        return;
    }
    dialog->ShowUpdateApplication(prompt);
}

bool CheckVersionModule::AddOnVersionChecked(const Delegate<const std::string&>& handler) {
    (void)g_registered;
    return Handlers().Add(handler);
}

bool CheckVersionModule::RemoveOnVersionChecked(const Delegate<const std::string&>& handler) {
    return Handlers().Remove(handler);
}

}  // namespace Brenk
