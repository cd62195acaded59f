#pragma once
// Small shared operations of the framework's modules: exception logging, time
// stamps in preferences, shuffling, enumeration parsing, rates and list text.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <exception>
#include <random>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/FieldVisitor.h"
#include "engine/base/Math.h"
#include "engine/platform/Application.h"

namespace Brenk {

class Utils {
public:
    // ---- Where we run
    // True only inside the editor (the application's editor flag); false without a World.
    // Cuts every numeric character reference ("&#39;", "&#x27;") out; named ones
    // ("&amp;") stay, and a "&#" without a later ";" leaves the rest unchanged.
    static std::string UnencodeHtml(std::string str);
    static bool isEditor();
    static Engine::RuntimePlatform GetTargetPlatform();

    // ---- Exceptions: logged at exception level as CatchedException(prefix, e)
    static void LogException(const std::exception& e, std::string_view prefix = {});
    // Inside a catch block: logs whatever is being handled (also non-std throws).
    static void LogCurrentException(std::string_view prefix = {});

    // ---- Time stamps in preferences (the 64-bit local-time binary date form)
    // Stores now under `prefKey` and queues one preferences flush for the next frame.
    static void SetCurrentTimeToPref(std::string_view prefKey);
    // `defVal` when nothing (or no stamp) is stored; else whether now is strictly past stamp + delay.
    static bool HasTimePassed(std::string_view prefKey, double days, bool defVal = true);
    static bool HasTimePassed(std::string_view prefKey, std::chrono::nanoseconds delay, bool defVal = true);
    // The stamp of a UTC instant, and back (false for text that is no stamp).
    static std::int64_t ToBinaryStamp(std::chrono::system_clock::time_point utc);
    [[nodiscard]] static bool FromBinaryStamp(std::string_view text, std::chrono::system_clock::time_point& utc);

    // ---- Rates: |target - current| / duration, 0 for a zero duration
    static float CalcMultiplier(float current, float target, float duration);
    static float CalcMultiplier(Engine::Vec3 current, Engine::Vec3 target, float duration);

    // ---- Collections
    template <Engine::NamedEnum E>
    static void Add(std::set<std::string>& list, E value);
    // Fisher-Yates from the end; fewer than two elements stay.
    template <class T>
    static void ShuffleThis(std::vector<T>& list);
    template <class T>
    static std::vector<T> CopyAndAddToEnd(const std::vector<T>& array, T element);
    // "Length = <n>\n" then "<i>:\t<element>\n" per element.
    template <class T>
    static std::string ConvertToString(const std::vector<T>& list);
    // "<i>:\t<element>\n" per element; pairs print as "[key, value]".
    template <class C>
    static std::string EnumerableToString(const C& collection);
    // The member named (ignoring case) or numbered by `value`; `defaultValue` otherwise.
    template <Engine::NamedEnum E>
    static E ToEnum(std::string_view value, E defaultValue);
    // Outside the editor: a new settings record with its defaults.
    template <class T>
    static T CreateScriptableAsset(std::string_view /*path*/, bool /*askCreateAsset*/ = false) {
        return T{};
    }

    // The framework's random source (main thread).
    static std::mt19937& Random();

private:
    template <class T>
    static void Write(std::ostringstream& out, const T& value);
};

// ---- Template bodies

template <Engine::NamedEnum E>
void Utils::Add(std::set<std::string>& list, E value) {
    for (const auto& n : EnumNames(E{}))
        if (n.value == value) list.insert(std::string(n.name));
}

template <class T>
void Utils::ShuffleThis(std::vector<T>& list) {
    if (list.size() < 2) return;
    auto& rng = Random();
    for (std::size_t n = list.size(); n >= 1; --n) {
        std::uniform_int_distribution<std::size_t> pick(0, n - 1);
        const std::size_t k = pick(rng);
        std::swap(list[n - 1], list[k]);
    }
}

template <class T>
std::vector<T> Utils::CopyAndAddToEnd(const std::vector<T>& array, T element) {
    std::vector<T> out;
    out.reserve(array.size() + 1);
    out.insert(out.end(), array.begin(), array.end());
    out.push_back(std::move(element));
    return out;
}

template <class T>
void Utils::Write(std::ostringstream& out, const T& value) {
    if constexpr (requires { value.first; value.second; }) {
        out << '[';
        Write(out, value.first);
        out << ", ";
        Write(out, value.second);
        out << ']';
    } else {
        out << value;
    }
}

template <class T>
std::string Utils::ConvertToString(const std::vector<T>& list) {
    std::ostringstream out;
    out << "Length = " << list.size() << '\n';
    for (std::size_t i = 0; i < list.size(); ++i) {
        out << i << ":\t";
        Write(out, list[i]);
        out << '\n';
    }
    return out.str();
}

template <class C>
std::string Utils::EnumerableToString(const C& collection) {
    std::ostringstream out;
    std::size_t i = 0;
    for (const auto& element : collection) {
        out << i++ << ":\t";
        Write(out, element);
        out << '\n';
    }
    return out.str();
}

template <Engine::NamedEnum E>
E Utils::ToEnum(std::string_view value, E defaultValue) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    const std::string wanted = lower(value);
    for (const auto& n : EnumNames(E{}))
        if (lower(n.name) == wanted) return n.value;
    long long number = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, number);
    if (ec == std::errc() && ptr == end && !value.empty()) {
        for (const auto& n : EnumNames(E{}))
            if (static_cast<long long>(n.value) == number) return n.value;
    }
    return defaultValue;
}

}  // namespace Brenk
