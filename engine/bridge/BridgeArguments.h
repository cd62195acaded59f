#pragma once
// Reading a stand-in's arguments with the checks the native runtime makes: a
// missing argument or one of the wrong type throws BridgeError naming the
// method, as a failed method lookup would.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bridge/BridgeError.h"
#include "engine/bridge/BridgeValue.h"

namespace Engine {

class BridgeArguments {
public:
    // Throws unless there are exactly `count` arguments.
    static void Expect(std::span<const BridgeValue> args, std::size_t count, std::string_view method) {
        if (args.size() != count)
            throw BridgeError(std::string(method) + ": expected " + std::to_string(count) + " arguments, got " + std::to_string(args.size()));
    }
    // An int or a long.
    static std::int64_t Long(std::span<const BridgeValue> args, std::size_t i, std::string_view method) {
        if (const auto* v = std::get_if<std::int64_t>(&args[i])) return *v;
        if (const auto* v = std::get_if<std::int32_t>(&args[i])) return *v;
        throw Wrong(i, "a long", method);
    }
    static std::int32_t Int(std::span<const BridgeValue> args, std::size_t i, std::string_view method) {
        if (const auto* v = std::get_if<std::int32_t>(&args[i])) return *v;
        throw Wrong(i, "an int", method);
    }
    static const std::string& String(std::span<const BridgeValue> args, std::size_t i, std::string_view method) {
        if (const auto* v = std::get_if<std::string>(&args[i])) return *v;
        throw Wrong(i, "a string", method);
    }
    static const std::vector<std::int64_t>& LongArray(std::span<const BridgeValue> args, std::size_t i, std::string_view method) {
        if (const auto* v = std::get_if<std::vector<std::int64_t>>(&args[i])) return *v;
        throw Wrong(i, "a long array", method);
    }
    static void Activity(std::span<const BridgeValue> args, std::size_t i, std::string_view method) {
        if (!std::holds_alternative<BridgeActivity>(args[i])) throw Wrong(i, "the activity", method);
    }

private:
    static BridgeError Wrong(std::size_t i, std::string_view what, std::string_view method) {
        return BridgeError(std::string(method) + ": argument " + std::to_string(i) + " must be " + std::string(what));
    }
};

}  // namespace Engine
