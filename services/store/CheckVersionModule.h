#pragma once
// Finds out, on Android, whether the store holds a newer version of the app. At
// most once a day it reads the app's store page, takes the version shown after
// ">Current Version<" and remembers a required update; while one is pending the
// update dialog shows at start: closable for 14 days, then its cancel quits.
// Only a successful comparison changes the stored entries: a failed download or
// an unreadable page keeps a pending update and its first-seen time.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routines/Routine.h"
#include "framework/services/Delegate.h"

namespace Brenk {

class IUpdateDialog;

class CheckVersionModule {
public:
    static constexpr std::string_view kLastCheckPref = "dateVersLastCheck";
    static constexpr std::string_view kRequiredVersionPref = "requereVersionUpdateStr";
    static constexpr std::string_view kFirstRequiredPref = "dateFirstRequereUpdate";
    static constexpr std::string_view kMarker = ">Current Version<";
    static constexpr std::size_t kWindow = 120;
    static constexpr double kGraceDays = 14.0;

    // Load-time initialiser: on Android the check runs on the next frame.
    static void StaticAwake();
    // Downloads the page when the network is reachable and a day has passed since
    // the last successful download; otherwise decides about the dialog at once.
    static void CheckVersion();
    static void ShowCheckResult();
    static bool IsAvailableUpdateApp();
    static void CompareVersion(const std::string& loadedVersion);
    // True when the page held a version after the marker, whatever came of it.
    static bool ParsePage(std::string_view page);

    // Raised with the store version after each comparison. Safe from any thread.
    static bool AddOnVersionChecked(const Delegate<const std::string&>& handler);
    static bool RemoveOnVersionChecked(const Delegate<const std::string&>& handler);

    // The dialog the result is shown with; not owned; null logs instead.
    static void SetDialog(IUpdateDialog* dialog);

    // "1.2", "1.2.3", "1.2.3.4" as numbers (a missing part is -1, so 1.2 < 1.2.0); none otherwise.
    static std::optional<std::array<long long, 4>> ParseVersion(std::string_view text);

private:
    static Engine::Routine DownloadRoutine();
    // False when either version is not a dotted number: then nothing changes.
    static bool Compare(const std::string& loadedVersion);
};

}  // namespace Brenk
