/*
 * Implements exception logging, preference time stamps, numeric reference removal, rates and the
 * shared random source. Logging funnels every exception into a CatchedException that is written as
 * one entry. A time stamp travels as decimal text: SetCurrentTimeToPref encodes and stores it, and
 * HasTimePassed reads it back and compares it with the clock. Calls that touch preferences or the
 * platform need a running World.
 */
#include "framework/services/Utils.h"

#include <cmath>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/services/CatchedException.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"

namespace Brenk {
namespace {

// 100-ns ticks from 1 January of year 1 to the Unix epoch.
constexpr std::int64_t kEpochTicks = 621355968000000000LL;
// The low 62 bits carry the ticks; the top two carry the kind of date.
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr std::uint64_t kLocalKind = 0x8000000000000000ULL;

void WriteCatched(const CatchedException& c) {
    std::string text = c.Message();
    text.append("\n").append(c.StackTrace());
    Engine::Log::Write(Engine::LogLevel::Exception, text);
}

}  // namespace

bool Utils::isEditor() {
    // HasWorld is asked first because World() throws without one.
    return StaticState::HasWorld() && StaticState::World().GetApplication().Info().isEditor;
}

Engine::RuntimePlatform Utils::GetTargetPlatform() { return StaticState::World().GetApplication().Platform(); }

void Utils::LogException(const std::exception& e, std::string_view prefix) { WriteCatched(CatchedException(prefix, e)); }

void Utils::LogCurrentException(std::string_view prefix) {
    try {
        // Rethrows the exception being handled to recover its type. With none in flight this would
        // end the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        LogException(e, prefix);
    } catch (...) {
        WriteCatched(CatchedException(prefix, "unknown", "a thrown value that is no std::exception"));
    }
}

std::int64_t Utils::ToBinaryStamp(std::chrono::system_clock::time_point utc) {
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
                           utc.time_since_epoch())
                           .count() +
                       kEpochTicks;
    // The local kind sets the sign bit, so stamps come out negative: the Unix epoch gives
    // -8602016068854775808.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & kTicksMask) | kLocalKind);
}

bool Utils::FromBinaryStamp(std::string_view text, std::chrono::system_clock::time_point& utc) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one integer, so "12x" and empty text fail, and `utc` is then left
    // untouched.
    if (text.empty() || ec != std::errc() || ptr != end) return false;
    // Local and UTC kinds both hold UTC ticks here; an unspecified kind is taken as UTC too.
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & kTicksMask) - kEpochTicks;
    utc = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>(ticks)));
    return true;
}

std::string Utils::UnencodeHtml(std::string str) {
    std::size_t at = 0;
    while ((at = str.find("&#", at)) != std::string::npos) {
        const std::size_t end = str.find(';', at + 2);
        if (end == std::string::npos) break;
        // `at` stays put because the text after the cut slides into its place: "a&#39;b" becomes
        // "ab" and the search resumes at the "b".
        str.erase(at, end - at + 1);
    }
    return str;
}

void Utils::SetCurrentTimeToPref(std::string_view prefKey) {
    StaticState::World().Prefs().SetString(prefKey, std::to_string(ToBinaryStamp(std::chrono::system_clock::now())));
    NextFrameCall::SavePrefs();
}

bool Utils::HasTimePassed(std::string_view prefKey, double days, bool defVal) {
    // Fractions count: 0.5 days becomes 12 hours. The result has to fit a nanosecond count,
    // roughly 292 years.
    const auto delay = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double, std::ratio<86400>>(days));
    return HasTimePassed(prefKey, delay, defVal);
}

bool Utils::HasTimePassed(std::string_view prefKey, std::chrono::nanoseconds delay, bool defVal) {
    auto& prefs = StaticState::World().Prefs();
    if (!prefs.HasKey(prefKey)) return defVal;
    std::chrono::system_clock::time_point stamp;
    // Unreadable text is treated like a missing key, so the caller's default decides both.
    if (!FromBinaryStamp(prefs.GetString(prefKey), stamp)) return defVal;
    return std::chrono::system_clock::now() > stamp + std::chrono::duration_cast<std::chrono::system_clock::duration>(delay);
}

float Utils::CalcMultiplier(float current, float target, float duration) {
    // From 2 to 10 over 4 gives a rate of 2. The zero check avoids a division by zero.
    return duration == 0.0f ? 0.0f : std::fabs(target - current) / duration;
}

float Utils::CalcMultiplier(Engine::Vec3 current, Engine::Vec3 target, float duration) {
    if (duration == 0.0f) return 0.0f;
    const float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
    // Straight-line distance, not a rate per axis: a move of (3, 4, 0) over 2 gives 2.5.
    return std::sqrt(dx * dx + dy * dy + dz * dz) / duration;
}

std::mt19937& Utils::Random() {
    // Seeded once, on the first call; later calls, ShuffleThis among them, continue the same
    // sequence. The generator has no locking, so it must stay on one thread.
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

}  // namespace Brenk
