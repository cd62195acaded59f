/*
 * Builds a visit's patient from copies of the configuration's values and the lists handed in, then
 * tracks its cooldown and reboot flag. SetCooldown raises the flag along with the new end time,
 * and SetTools lowers it.
 */
#include "game/state/PatientModel.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace QuenbyKids::Molari::Core::Models {

PatientModel::PatientModel(const Config::IPatientConfigModel& config, ContentType type, std::vector<ToolConfigPtr> tools,
                           std::vector<DiseaseConfigPtr> diseases, std::vector<StepTypes> steps, double timestamp,
                           std::int32_t order, std::shared_ptr<const Services::ILocalClock> clock)
    : sprite_(config.Sprite()),
      nameKey_(config.NameKey()),
      soundKey_(config.SoundKey()),
      tools_(std::move(tools)),
      diseases_(std::move(diseases)),
      steps_(std::move(steps)),
      cooldownTime_(TimeStamp::ConvertFromUnixTimestamp(timestamp)),
      assetKey_(config.AssetKey()),
      type_(type),
      order_(order),
      clock_(std::move(clock)) {
    // Checked once here because SetCooldown uses the clock without a test.
    if (!clock_) throw std::invalid_argument("PatientModel: no local clock for patient '" + nameKey_ + "'");
}

void PatientModel::SetCooldown(float minutes) {
    // A minute is 60e6 microseconds, so 1.5 gives 90,000,000. NaN and infinity become 0, a
    // cooldown ending now, since llround has no meaningful result for them.
    const double micros = std::isfinite(minutes) ? static_cast<double>(minutes) * 60e6 : 0.0;
    cooldownTime_ = clock_->Now() + std::chrono::microseconds(static_cast<std::int64_t>(std::llround(micros)));
    needToReboot_ = true;
}

void PatientModel::SetTools(std::vector<ToolConfigPtr> tools) {
    tools_ = std::move(tools);
    needToReboot_ = false;
}

}  // namespace QuenbyKids::Molari::Core::Models
