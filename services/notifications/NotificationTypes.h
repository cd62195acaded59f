#pragma once
// Registers the notification components and records with the game's registries.

namespace Engine {
class ComponentRegistry;
class RecordRegistry;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {

void RegisterNotificationTypes(Engine::ComponentRegistry& components, Engine::RecordRegistry& records);

}  // namespace QuenbyKids::Molari::Core::Services
