/*
 * Registers BrenkSettingsData under its own kRecordType, the name by which the registry is to know
 * it.
 */
#include "framework/services/FrameworkRecords.h"

#include <string>

#include "engine/content/RecordRegistry.h"
#include "framework/services/BrenkSettingsData.h"

namespace Brenk {

void RegisterFrameworkRecords(Engine::RecordRegistry& records) {
    records.Add<BrenkSettingsData>(std::string(BrenkSettingsData::kRecordType));
}

}  // namespace Brenk
