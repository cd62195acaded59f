#pragma once
// The gift generator. It prefers finishing what the player started:
//   1. the missing parts of the last won part's toy (a started, incomplete toy);
//   2. the missing parts of every started, incomplete toy in configuration order
//      (the toy of step 1 is walked again, so one part can come twice);
//   3. parts of toys picked at random among the rest, the first candidates of each.
// Candidates are the TOOL and then the PUZZLE items the unlock service does not
// report unlocked. Toys that are always available never give parts. Stateless.

#include <memory>
#include <string>

#include "engine/inject/Injector.h"
#include "game/state/IGiftGenerator.h"
#include "game/state/IItemDatabaseModel.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IRandomSource.h"
#include "game/state/ISaveManager.h"
#include "game/state/IUnlockService.h"

namespace QuenbyKids::Molari::Core::Services {

class GiftGenerator final : public IGiftGenerator {
public:
    // Made by the binder: the random source is seeded from the device.
    GiftGenerator();
    explicit GiftGenerator(std::shared_ptr<IRandomSource> random);

    void Inject(Engine::Inject::Injector& in);

    std::vector<Models::CustomizationItemPtr> Generate(std::int32_t count,
                                                       const Models::ILastWonItemModel* lastWonItem) override;

    // The unlock identifier of part `index` (from 0) of the toy saved as `toyName`: "bear_3" for index 2.
    static std::string PartId(const std::string& toyName, std::int32_t index);

    std::shared_ptr<Saving::ISaveManager> SaveManager;
    std::shared_ptr<IUnlockService> UnlockService;
    std::shared_ptr<Models::IItemDatabaseModel> ItemDatabase;
    std::shared_ptr<Config::IMolariGameConfig> GameConfig;

private:
    using Result = std::vector<Models::CustomizationItemPtr>;

    // Appends the toy's missing parts found among the candidates while the result is short.
    void AddMissingParts(const Config::IToyConfig& toy, const Saving::ToySave& record, std::size_t count,
                         Result& result) const;
    Models::CustomizationItemPtr FindCandidate(const std::string& unlockId) const;
    template <class Visit>
    void ForEachCandidate(Visit&& visit) const;

    std::shared_ptr<IRandomSource> random_;
};

}  // namespace QuenbyKids::Molari::Core::Services
