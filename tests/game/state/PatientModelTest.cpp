/*
 * Checks how a patient model stores its cooldown moment and its reboot flag, and that the CSV
 * table and server models read as empty. The fixture supplies a fixed configuration and a clock
 * whose time is set by hand, so expected cooldowns are exact dates. Models are built through one
 * helper that varies only the stored stamp.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "game/state/CSVDataTableModel.h"
#include "game/state/PatientModel.h"
#include "game/state/PatientServerModel.h"

using namespace QuenbyKids::Molari;
using namespace std::chrono_literals;
using Core::Models::PatientModel;

namespace {

class FixedClock final : public Core::Services::ILocalClock {
public:
    TimeStamp::Date Now() const override { return now; }
    // Left unset it is the default date, the epoch, so a test that compares against the present
    // must assign it first.
    TimeStamp::Date now;
};

class BearConfig final : public Core::Config::IPatientConfigModel {
public:
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite_; }
    const std::string& NameKey() const override { return name_; }
    const std::string& AssetKey() const override { return asset_; }
    const std::string& SoundKey() const override { return sound_; }

private:
    // The getters return references, so the values live here as members rather than as
    // temporaries.
    Engine::AssetRef<Engine::Sprite> sprite_;
    std::string name_ = "BEAR_NAME";
    std::string asset_ = "Patient_Config_Bear";
    std::string sound_ = "bear";
};

// Every moment falls on the same calendar day, so two results differ only by the time given:
// At(10, 1, 0) is one minute after At(10, 0, 0).
TimeStamp::Date At(int h, int m, int s) {
    return TimeStamp::Date(std::chrono::sys_days{std::chrono::year{2026} / 12 / 27}) + std::chrono::hours(h) +
           std::chrono::minutes(m) + std::chrono::seconds(s);
}

struct PatientFixture : ::testing::Test {
    // The model gets the fixture's shared clock, so a test sets the time it reads through
    // clock->now. The order of 3 and the four steps are what the first test reads back.
    PatientModel Make(double stamp) {
        return PatientModel(config, ContentType::PAID, {}, {},
                            {StepTypes::CURE, StepTypes::TOY_CHOOSE, StepTypes::CLEAN_ROOM, StepTypes::END_STEP}, stamp, 3,
                            clock);
    }
    BearConfig config;
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
};

}  // namespace

TEST_F(PatientFixture, StampZeroIsTheEpochAndNoCooldown) {
    clock->now = At(10, 0, 0);
    const PatientModel patient = Make(0.0);
    EXPECT_EQ(patient.CooldownTime(), TimeStamp::Date{});
    EXPECT_LT(patient.CooldownTime(), clock->Now());
    EXPECT_FALSE(patient.NeedToReboot());
    EXPECT_EQ(patient.NameKey(), "BEAR_NAME");
    EXPECT_EQ(patient.AssetKey(), "Patient_Config_Bear");
    EXPECT_EQ(patient.SoundKey(), "bear");
    EXPECT_EQ(patient.Type(), ContentType::PAID);
    EXPECT_EQ(patient.Order(), 3);
    ASSERT_EQ(patient.Steps().size(), 4u);
    EXPECT_EQ(patient.Steps()[0], StepTypes::CURE);
}

TEST_F(PatientFixture, StoredStampGivesItsDate) {
    // Converting the date to a stamp and letting the model turn it back must lose nothing down to
    // the second.
    const double stamp = TimeStamp::ConvertToUnixTimestamp(At(12, 30, 15));
    EXPECT_EQ(Make(stamp).CooldownTime(), At(12, 30, 15));
}

TEST_F(PatientFixture, CooldownRunsFromTheLocalClockAndToolsClearTheRebootFlag) {
    clock->now = At(10, 0, 0);
    PatientModel patient = Make(0.0);
    // The argument is in minutes: 1.0 from 10:00:00 gives 10:01:00, and 0.5 further down gives
    // 10:00:30.
    patient.SetCooldown(1.0f);
    EXPECT_EQ(patient.CooldownTime(), At(10, 1, 0));
    EXPECT_TRUE(patient.NeedToReboot());
    // Setting tools, even an empty set, clears only the flag; the cooldown date stays as it was.
    patient.SetTools({});
    EXPECT_FALSE(patient.NeedToReboot());
    EXPECT_EQ(patient.CooldownTime(), At(10, 1, 0));

    // A new cooldown counts from the clock again and replaces the old one, so 0 gives 10:00:00 and
    // not 10:01:00.
    patient.SetCooldown(0.0f);
    EXPECT_EQ(patient.CooldownTime(), At(10, 0, 0));
    patient.SetCooldown(0.5f);
    EXPECT_EQ(patient.CooldownTime(), At(10, 0, 30));
    // An explicit date is taken as it is, even one before the clock's present.
    patient.SetCooldownTime(At(9, 0, 0));
    EXPECT_EQ(patient.CooldownTime(), At(9, 0, 0));
}

TEST_F(PatientFixture, NoClockIsRefusedAtConstruction) {
    EXPECT_THROW(PatientModel(config, ContentType::FREE, {}, {}, {}, 0.0, 0, nullptr), std::invalid_argument);
}

TEST(CSVDataTableModel, AnyTextReadsAsAnEmptyTable) {
    // The text has a header and a data row, yet the table must hold neither, so row 0 is as much
    // out of range as row -1.
    const auto table = Core::Models::CSVDataTableModel::ReadFromTextAsset({"table", "a,b\n1,2\n"});
    EXPECT_EQ(table->RowCount(), 0);
    EXPECT_EQ(table->ColumnCount(), 0);
    EXPECT_TRUE(table->Columns().empty());
    EXPECT_THROW(table->GetRow(0), std::out_of_range);
    EXPECT_THROW(table->GetRow(-1), std::out_of_range);
    EXPECT_TRUE(Core::Models::PatientServerModel().All().empty());
}
