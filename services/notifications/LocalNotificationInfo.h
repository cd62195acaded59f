#pragma once
// One entry of the built-in reminder list. Only Id, the three delays and
// LocalizationKey are read when planning; Enabled and TitleKey are authored
// content nothing reads yet.

#include <string>

#include "engine/content/FieldVisitor.h"

namespace QuenbyKids::Molari::Core::Services {

struct LocalNotificationInfo {
    std::string Id;
    float DelayMinuts = 0.0f;
    float DelayHours = 0.0f;
    float DelayDays = 0.0f;
    bool Enabled = true;
    std::string TitleKey;
    std::string LocalizationKey;

    void Describe(Engine::FieldVisitor& v) {
        v.Field("Id", Id).Field("DelayMinuts", DelayMinuts).Field("DelayHours", DelayHours).Field("DelayDays", DelayDays);
        v.Field("Enabled", Enabled).Field("TitleKey", TitleKey).Field("LocalizationKey", LocalizationKey);
    }
};

}  // namespace QuenbyKids::Molari::Core::Services
