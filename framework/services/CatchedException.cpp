/*
 * Composes the log text of a caught exception at construction, so the getters only hand out stored
 * strings. The constructor taking an exception works out its short type name, by demangling the
 * dynamic type and cutting the namespaces, and delegates to the text constructor. Neither
 * constructor takes a trace, so the stored one is just the closing mark.
 */
#include "framework/services/CatchedException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Brenk {
namespace {

constexpr std::string_view kUnresolvedFrame = " (at <00000000000000000000000000000000>:0)";

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates with malloc, so its buffer must go to free. A name it can't read is
    // returned still mangled.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// Drops namespaces and nesting, keeping template arguments as they are.
std::string StripNamespaces(const std::string& full) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        // Only a "::" outside template brackets moves the start: "a::B<c::D>" gives "B<c::D>".
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

}  // namespace

CatchedException::CatchedException(std::string_view prefix, const std::exception& e)
    : CatchedException(prefix, ShortTypeName(e), e.what()) {
    // C++ exceptions carry no trace or source of their own.
}

CatchedException::CatchedException(std::string_view prefix, std::string_view typeName, std::string_view message)
    : typeName_(typeName), stackTrace_(CleanTrace({})) {
    message_.append(prefix).append(" ").append(typeName).append(" - ").append(message);
}

std::string CatchedException::CleanTrace(std::string_view trace) {
    std::string out;
    out.reserve(trace.size() + 4);
    std::size_t at = 0;
    // A trace ending in a marker leaves `at` equal to the size; find then misses and an empty tail
    // is appended.
    while (at <= trace.size()) {
        const std::size_t hit = trace.find(kUnresolvedFrame, at);
        if (hit == std::string_view::npos) {
            out.append(trace.substr(at));
            break;
        }
        out.append(trace.substr(at, hit - at));
        at = hit + kUnresolvedFrame.size();
    }
    out.append("\n^^^");
    return out;
}

std::string CatchedException::ShortTypeName(const std::exception& e) {
    return StripNamespaces(Demangle(typeid(e).name()));
}

}  // namespace Brenk
