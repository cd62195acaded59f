#pragma once
// The record types of the game's configuration content, by the class names the
// record files give (a tool file's class decides its interaction handler).

namespace Engine {
class RecordRegistry;
}

namespace QuenbyKids::Molari::Core {

void RegisterStateRecords(Engine::RecordRegistry& records);

}  // namespace QuenbyKids::Molari::Core
