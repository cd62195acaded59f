#pragma once
// Types carried by the game's signals, declared here so the signals do not pull
// in the models, records and views that define them.

#include <functional>
#include <memory>

namespace QuenbyKids::Molari::Core::Models {
class IItemModel;
class IPatientModel;
}  // namespace QuenbyKids::Molari::Core::Models

namespace QuenbyKids::Molari::Core::Config {
class IToyConfig;
class IDiseaseConfigModel;
}  // namespace QuenbyKids::Molari::Core::Config

namespace QuenbyKids::Molari::UI {
class ToyAppearance;
}

namespace QuenbyKids::Molari::UI::Views {
class IToyView;
}

namespace QuenbyKids::Molari::Core {

using ItemModelPtr = std::shared_ptr<const Models::IItemModel>;
using PatientModelPtr = std::shared_ptr<Models::IPatientModel>;
using ToyConfigPtr = std::shared_ptr<const Config::IToyConfig>;
using DiseaseConfigPtr = std::shared_ptr<const Config::IDiseaseConfigModel>;
// The action a parental gate guards.
using GuardedAction = std::function<void()>;

}  // namespace QuenbyKids::Molari::Core
