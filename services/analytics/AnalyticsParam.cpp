/*
 * Builds parameters of one kind each and describes them as text. A constructor fills the value
 * that matches its kind and leaves the others at their defaults, so a reader must check Type
 * before picking a value.
 */
#include "services/analytics/AnalyticsParam.h"

#include <array>

#include <fmt/format.h>

namespace QuenbyKids::Molari::Core::Services {
namespace {

constexpr std::array<Engine::EnumName<ParamType>, 4> kNames{{
    {"None", ParamType::None},
    {"String", ParamType::String},
    {"Int", ParamType::Int},
    {"Float", ParamType::Float},
}};

// Falls back to "None" for a number outside the table, so ToString can print any type.
std::string_view NameOf(ParamType type) {
    for (const auto& n : kNames)
        if (n.value == type) return n.name;
    return "None";
}

}  // namespace

std::span<const Engine::EnumName<ParamType>> EnumNames(ParamType) { return kNames; }

// The type stays None, which keeps a bare name distinct from a parameter given an empty string.
AnalyticsParam::AnalyticsParam(std::string name) : name_(std::move(name)) {}

AnalyticsParam::AnalyticsParam(std::string name, std::int32_t value)
    : name_(std::move(name)), type_(ParamType::Int), intValue_(value) {}

AnalyticsParam::AnalyticsParam(std::string name, float value)
    : name_(std::move(name)), type_(ParamType::Float), floatValue_(value) {}

AnalyticsParam::AnalyticsParam(std::string name, std::string value)
    : name_(std::move(name)), type_(ParamType::String), stringValue_(std::move(value)) {}

// Prints all three values whatever the type: an integer parameter of 3 shows IntValue=3 next to an
// empty StringValue.
std::string AnalyticsParam::ToString() const {
    return fmt::format("AnalyticsEvent (Name={} Type={} IntValue={} FloatValue={} StringValue='{}')", name_,
                       NameOf(type_), intValue_, floatValue_, stringValue_);
}

}  // namespace QuenbyKids::Molari::Core::Services
