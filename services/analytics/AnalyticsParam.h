#pragma once
// One parameter of a game analytics event: a name and a value of one kind.
// Every field is set by the constructor and read-only afterwards.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/content/FieldVisitor.h"

namespace QuenbyKids::Molari::Core::Services {

enum class ParamType : std::int32_t { None = 0, String = 1, Int = 2, Float = 3 };
std::span<const Engine::EnumName<ParamType>> EnumNames(ParamType);

class AnalyticsParam {
public:
    // A name only: sent as empty text.
    explicit AnalyticsParam(std::string name);
    AnalyticsParam(std::string name, std::int32_t value);
    AnalyticsParam(std::string name, float value);
    AnalyticsParam(std::string name, std::string value);
    AnalyticsParam(std::string name, const char* value) : AnalyticsParam(std::move(name), std::string(value)) {}

    const std::string& Name() const { return name_; }
    ParamType Type() const { return type_; }
    std::int32_t IntValue() const { return intValue_; }
    float FloatValue() const { return floatValue_; }
    const std::string& StringValue() const { return stringValue_; }

    // "AnalyticsEvent (Name=… Type=… IntValue=… FloatValue=… StringValue='…')"
    std::string ToString() const;

private:
    std::string name_;
    ParamType type_ = ParamType::None;
    std::int32_t intValue_ = 0;
    float floatValue_ = 0.0f;
    std::string stringValue_;
};

}  // namespace QuenbyKids::Molari::Core::Services
