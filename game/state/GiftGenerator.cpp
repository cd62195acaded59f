/*
 * Fills one gift list in three passes, the later two only while it is still short. The first two
 * read the saved toy records and look up exact part identifiers; the third matches items by toy
 * key instead. All three draw on the same walk over items not yet unlocked. Inject must supply the
 * services before Generate is called, though a missing game configuration just gives an empty
 * list.
 */
#include "game/state/GiftGenerator.h"

#include <algorithm>

#include "engine/base/Log.h"

#include "game/state/SeededRandomSource.h"

namespace QuenbyKids::Molari::Core::Services {
namespace {

// Null means the toy has no record, which Generate treats as not started. The pointer leads into
// the save's records, so the save must stay alive while it is used.
const Saving::ToySave* FindRecord(const Saving::IPlayerSave& save, const std::string& toyName) {
    for (const auto& record : save.ToySaves())
        if (record.ToyName == toyName) return &record;
    return nullptr;
}

// Compares counts only: 4 saved elements against 5 parts is incomplete, whichever indexes were
// saved.
bool IsIncomplete(const Config::IToyConfig& toy, const Saving::ToySave& record) {
    return record.PuzzleElements.size() < toy.PartsPath().size();
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

GiftGenerator::GiftGenerator() : GiftGenerator(std::make_shared<SeededRandomSource>()) {}

GiftGenerator::GiftGenerator(std::shared_ptr<IRandomSource> random) : random_(std::move(random)) {}

void GiftGenerator::Inject(Engine::Inject::Injector& in) {
    in.Get(SaveManager);
    in.Get(UnlockService);
    in.Get(ItemDatabase);
    in.Get(GameConfig);
}

std::string GiftGenerator::PartId(const std::string& toyName, std::int32_t index) {
    return toyName + "_" + std::to_string(index + 1);
}

// `visit` returns true to go on and false to stop. The return leaves both loops at once; a break
// would go on to the next slot.
template <class Visit>
void GiftGenerator::ForEachCandidate(Visit&& visit) const {
    for (CustomizationSlot slot : {CustomizationSlot::TOOL, CustomizationSlot::PUZZLE})
        for (const auto& item : ItemDatabase->GetItemsForSlot(slot))
            if (!UnlockService->IsUnlocked(item->UnlockId()) && !visit(item)) return;
}

// Null when no candidate has the identifier, for example because that part is already unlocked.
// The first match ends the walk.
Models::CustomizationItemPtr GiftGenerator::FindCandidate(const std::string& unlockId) const {
    Models::CustomizationItemPtr found;
    ForEachCandidate([&](const Models::CustomizationItemPtr& item) {
        if (item->UnlockId() != unlockId) return true;
        found = item;
        return false;
    });
    return found;
}

void GiftGenerator::AddMissingParts(const Config::IToyConfig& toy, const Saving::ToySave& record, std::size_t count,
                                    Result& result) const {
    const auto parts = static_cast<std::int32_t>(toy.PartsPath().size());
    const auto& have = record.PuzzleElements;
    for (std::int32_t i = 0; i < parts; ++i) {
        // The limit covers the whole list, earlier passes included: with `count` 3 and two items
        // present, one more is added.
        if (std::find(have.begin(), have.end(), i) != have.end() || result.size() >= count) continue;
        // A missing part without a candidate is passed over, so a toy may add fewer items than it
        // lacks.
        if (auto item = FindCandidate(PartId(record.ToyName, i))) result.push_back(std::move(item));
    }
}

std::vector<Models::CustomizationItemPtr> GiftGenerator::Generate(std::int32_t count,
                                                                  const Models::ILastWonItemModel* lastWonItem) {
    Result result;
    // Must come before the cast to std::size_t below, which would turn -1 into an enormous limit.
    if (count <= 0) return result;
    // The game configuration is bound by the asset start-up; until then there is nothing to give.
    if (!GameConfig) {
        Engine::Log::Error("GiftGenerator: no game configuration yet; no gifts");
        return result;
    }
    const auto wanted = static_cast<std::size_t>(count);
    const auto save = SaveManager->SaveData();
    const auto toys = GameConfig->ToyConfigs();
    std::vector<std::string> usedToys;

    // 1. The toy of the last won part.
    const Models::CustomizationItemPtr last = lastWonItem != nullptr ? lastWonItem->LastWonItem() : nullptr;
    // A tool, or an item tied to no toy, gives no toy to continue with.
    if (last && !last->ComplexId().empty() && last->Slot() == CustomizationSlot::PUZZLE) {
        const auto toy = std::find_if(toys.begin(), toys.end(),
                                      [&](const ToyConfigPtr& t) { return t && t->NameKey() == last->ComplexId(); });
        if (toy != toys.end() && !(*toy)->IsAlwaysAvailible()) {
            const Saving::ToySave* record = FindRecord(*save, (*toy)->NameKey());
            if (record != nullptr && IsIncomplete(**toy, *record)) {
                // Marked even if no part gets added, so the random pass leaves this toy out.
                usedToys.push_back((*toy)->NameKey());
                AddMissingParts(**toy, *record, wanted, result);
            }
        }
    }

    // 2. Every started, incomplete toy, the toy of step 1 included.
    if (result.size() < wanted) {
        for (const auto& toy : toys) {
            if (!toy || toy->IsAlwaysAvailible()) continue;
            const Saving::ToySave* record = FindRecord(*save, toy->NameKey());
            // Toys without a record stay unmarked and wait for the random pass.
            if (record == nullptr || !IsIncomplete(*toy, *record)) continue;
            usedToys.push_back(toy->NameKey());
            AddMissingParts(*toy, *record, wanted, result);
        }
    }

    // 3. Toys at random: each draw gives every toy left a fresh key, the smallest wins.
    if (result.size() < wanted) {
        std::vector<ToyConfigPtr> pool;
        for (const auto& toy : toys)
            if (toy && !toy->IsAlwaysAvailible() && !Contains(usedToys, toy->NameKey())) pool.push_back(toy);
        // Each turn removes one toy, so the loop ends even if no toy yields an item.
        while (result.size() < wanted && !pool.empty()) {
            std::size_t chosen = 0;
            float smallest = 0.0f;
            for (std::size_t i = 0; i < pool.size(); ++i) {
                // With keys 0.7, 0.2 and 0.5 the second toy wins; on a tie the earlier one stays.
                // A pool of three takes three draws, the next turn two.
                const float key = random_->Value();
                if (i == 0 || key < smallest) {
                    chosen = i;
                    smallest = key;
                }
            }
            // Copied before the erase, since a reference into the pool would no longer name this
            // toy afterwards.
            const ToyConfigPtr toy = pool[chosen];
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(chosen));
            // The loop condition leaves room for at least one item, so adding before testing the
            // size cannot overshoot.
            ForEachCandidate([&](const Models::CustomizationItemPtr& item) {
                if (item->ComplexId() == toy->NameKey()) result.push_back(item);
                return result.size() < wanted;
            });
        }
    }

    if (result.size() > wanted) result.resize(wanted);
    return result;
}

}  // namespace QuenbyKids::Molari::Core::Services
