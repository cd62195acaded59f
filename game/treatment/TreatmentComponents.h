#pragma once
// The treatment's component types, by the names scenes and templates use, and its
// binding in the game-wide context.

namespace Engine {
class ComponentRegistry;
class RecordRegistry;
}

namespace QuenbyKids::Molari::UI {

void RegisterTreatmentComponents(Engine::ComponentRegistry& registry);
// Binds the patient generator in the game-wide context when that context starts
// (IPatientGenerator -> TestPatientGenerator, a new one per injection), and the swipe
// and scrub detectors (a new one per injection, seen by every context).
void RegisterTreatmentBindings();
// The treatment's record types (the toy placement tables).
void RegisterTreatmentRecords(Engine::RecordRegistry& records);

}  // namespace QuenbyKids::Molari::UI
