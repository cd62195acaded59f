/*
 * Makes SpriteList a record type that can be found by name.
 */
#include "engine/content/ContentRecords.h"

#include "engine/content/RecordRegistry.h"
#include "engine/content/SpriteList.h"

namespace Engine {

void RegisterContentRecords(RecordRegistry& records) { records.Add<SpriteList>("SpriteList"); }

}  // namespace Engine
