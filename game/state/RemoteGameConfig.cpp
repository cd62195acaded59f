/*
 * Supplies the built-in configuration: Init fills the two availability lists and the table of
 * defaults, and MatchContentType looks a key up in a list it is given. The scalar getters read
 * members initialised in the class itself, so they answer before Init, whereas both lists are
 * empty until it runs.
 */
#include "game/state/RemoteGameConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"

namespace QuenbyKids::Molari::Core::Models {

// Only the key asked for is lowered, so a list entry must be lower case to be found:
// "Patient_Config_Wolf" matches "patient_config_wolf" and gives FREE. The first match wins; an
// unknown key gives nullopt.
std::optional<ContentType> IRemoteConfigModel::MatchContentType(std::span<const RemoteContentType> list,
                                                                std::string_view key) {
    std::string lowered(key);
    // The unsigned char parameter matters: std::tolower is undefined for a negative char value.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& entry : list)
        if (entry.Key == lowered) return entry.ContentType;
    return std::nullopt;
}

void RemoteGameConfig::Inject(Engine::Inject::Injector& in) { in.Get(mainThreadEventDispatcher_); }

void RemoteGameConfig::Init() {
    using enum Molari::ContentType;
    patientContentTypes_ = {
        {"patient_config_bear", FREE},     {"patient_config_wolf", FREE},      {"patient_config_hare", FREE},
        {"patient_config_panda", PAID},    {"patient_config_hedgehog", PAID},  {"patient_config_ladybear", PAID},
        {"patient_config_tiger", PAID},    {"patient_config_pig", PAID},
    };
    // The leading entry is the cooldown setting's key, which no vehicle key matches; it is kept
    // so the list reads as it always has.
    vehicleContentTypes_ = {
        {VEHICLE_COOLDOWN, FREE},
        {"vehicle_config_bicycle", FREE},
        {"vehicle_config_bicycle2", FREE},
        {"vehicle_config_ambulance", FREE},
        {"vehicle_config_moped", FREE},
        {"vehicle_config_car", PAID},
    };
    // Repeats the header's member initialisers, which the getters read instead of this table, so a
    // new default has to be set in both places.
    defaults_ = {
        {TIME_FOR_WHEEL_CLOSE_BUTTON, 5.0f}, {PATIENT_COOLDOWN, 1.0f},     {VEHICLE_COOLDOWN, 1.0f},
        {PARENT_CONTROL, true},              {REWARD_SKINS_CLOSED, true},  {ADS_AFTER_CONVEYOR, true},
        {ADS_AFTER_GAME, true},              {ADS_AFTER_HEAL, true},       {ADS_AFTER_PHOTO, true},
        {ADS_AFTER_PUZZLE, true},            {ADS_BEFORE_RUNNER, true},    {ADS_ON_GO_HOME, true},
        {ADS_AFTER_RUNNER, true},            {BANNER_OFF, false},          {REWARD_ADS_AWAIT_TIME, 5.0f},
        {PUSH_ON, false},                    {ADVERTISING_FIRST_SESSION, false},
    };
}

void RemoteGameConfig::FetchRemoteConfig() { Engine::Log::Info("Fetching remote config..."); }

void RemoteGameConfig::FetchComplete() { Engine::Log::Info("Remote config fetch completed"); }

}  // namespace QuenbyKids::Molari::Core::Models
