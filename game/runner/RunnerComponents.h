#pragma once
// The race's component and record types, by the names its content uses.

namespace Engine {
class ComponentRegistry;
class RecordRegistry;
}  // namespace Engine

namespace QuenbyKids::Runner {

void RegisterRunnerComponents(Engine::ComponentRegistry& registry);
void RegisterRunnerRecords(Engine::RecordRegistry& registry);

}  // namespace QuenbyKids::Runner
