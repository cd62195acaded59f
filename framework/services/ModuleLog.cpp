/*
 * Puts Prefix before the text and hands the line to the engine's log at the matching level.
 */
#include "framework/services/ModuleLog.h"

#include "engine/base/Log.h"
#include "framework/services/Utils.h"

namespace Brenk {

std::string ModuleLog::Prefix() const {
    if (Utils::isEditor()) return "<color=#3fa9f5><b>" + tag_ + "</b></color> ► ";
    return tag_ + " ► ";
}

void ModuleLog::Info(std::string_view text) const {
    // A null switch means always on. Testing before Prefix is called spares a silenced line its
    // string building.
    if (debugOn_ != nullptr && !debugOn_()) return;
    Engine::Log::Info(Prefix().append(text));
}

void ModuleLog::Warning(std::string_view text) const { Engine::Log::Warning(Prefix().append(text)); }

void ModuleLog::Error(std::string_view text) const { Engine::Log::Error(Prefix().append(text)); }

}  // namespace Brenk
