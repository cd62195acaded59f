#pragma once
// Adds the framework's record types to the registry the application's content
// reads data files with.

namespace Engine {
class RecordRegistry;
}

namespace Brenk {

void RegisterFrameworkRecords(Engine::RecordRegistry& records);

}  // namespace Brenk
