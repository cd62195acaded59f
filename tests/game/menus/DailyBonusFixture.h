#pragma once
// The daily bonus popups (wheel, extra gifts, reveal panel) from their template on
// the game-wide context, with a scripted random source and item stand-ins for
// databases and gift generators of a chosen content.

#include "MenuPopupFixture.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/menus/gifts/AdditionalGiftScreen.h"
#include "game/menus/rewards/ShowGiftPanel.h"
#include "game/menus/wheel/WheelScreenView.h"
#include "game/state/IGiftGenerator.h"
#include "game/state/IItemDatabaseModel.h"
#include "game/state/IRandomSource.h"

namespace MenuTest {

// Hands out the given values in turn, then the last one again.
class ScriptedRandom final : public Core::Services::IRandomSource {
public:
    // The list must hold at least one value, because Value reads the front without asking whether
    // there is one.
    explicit ScriptedRandom(std::vector<float> values) : values_(values.begin(), values.end()) {}
    float Value() override {
        const float v = values_.front();
        // The last value is never removed: 0.2 and 0.7 come out as 0.2, 0.7, 0.7 and so on.
        if (values_.size() > 1) values_.pop_front();
        return v;
    }

private:
    std::deque<float> values_;
};

// A fixed item without a picture: both image getters return the same unset reference, and the
// resource name is simply the unlock id.
class TestItem final : public Core::Models::ICustomizationItemModel {
public:
    TestItem(CustomizationSlot slot, std::string toy, std::string unlockId)
        : slot_(slot), complexId_(std::move(toy)), unlockId_(std::move(unlockId)) {}
    const Engine::AssetRef<Engine::Sprite>& Image() const override { return image_; }
    const Engine::AssetRef<Engine::Sprite>& WheelPreview() const override { return image_; }
    const std::string& UnlockId() const override { return unlockId_; }
    const std::string& ComplexId() const override { return complexId_; }
    CustomizationSlot Slot() const override { return slot_; }
    const std::string& ResourceName() const override { return unlockId_; }

private:
    CustomizationSlot slot_;
    std::string complexId_;
    std::string unlockId_;
    Engine::AssetRef<Engine::Sprite> image_;
};

// Part("bear", 2) belongs to the toy "bear", has the unlock id "bear_2" and lies in the PUZZLE
// slot. Parts of one toy share the toy name and differ in the number.
inline Core::Models::CustomizationItemPtr Part(const std::string& toy, int number) {
    return std::make_shared<TestItem>(CustomizationSlot::PUZZLE, toy, toy + "_" + std::to_string(number));
}

// Only the list for a slot gives items. The default item and the lookup by id are null for every
// slot.
class TestDatabase final : public Core::Models::IItemDatabaseModel {
public:
    explicit TestDatabase(std::vector<Core::Models::CustomizationItemPtr> items) : items_(std::move(items)) {}
    Core::Models::CustomizationItemPtr GetDefaultItemForSlot(CustomizationSlot) const override { return nullptr; }
    Core::Models::SlotItems GetItemsForSlot(CustomizationSlot slot) const override { return Core::Models::SlotItems(items_, slot); }
    Core::Models::CustomizationItemPtr GetItemForSlot(CustomizationSlot, const std::string&) const override { return nullptr; }

private:
    std::vector<Core::Models::CustomizationItemPtr> items_;
};

// Hands out the next batch of its list on each call.
class TestGiftGenerator final : public Core::Services::IGiftGenerator {
public:
    explicit TestGiftGenerator(std::vector<std::vector<Core::Models::CustomizationItemPtr>> batches)
        : batches_(batches.begin(), batches.end()) {}
    // The count is recorded but does not cut or fill the batch, and the last won item is ignored.
    // Once the batches are used up, each further call returns an empty list and is still counted.
    std::vector<Core::Models::CustomizationItemPtr> Generate(std::int32_t count, const Core::Models::ILastWonItemModel*) override {
        ++calls;
        lastCount = count;
        if (batches_.empty()) return {};
        auto batch = batches_.front();
        batches_.pop_front();
        return batch;
    }
    int calls = 0;
    int lastCount = 0;

private:
    std::deque<std::vector<Core::Models::CustomizationItemPtr>> batches_;
};

class DailyBonusFixture : public MenuPopupFixture {
protected:
    // Plain pointers into the created object tree: they own nothing and are valid as long as the
    // root lives.
    struct Popups {
        Engine::GameObject* root = nullptr;
        UI::Views::WheelScreenView* wheel = nullptr;
        UI::Views::AdditionalGiftScreen* gifts = nullptr;
        UI::Views::ShowGiftPanel* panel = nullptr;
    };

    void UseRandom(std::vector<float> values) {
        random = std::make_shared<ScriptedRandom>(std::move(values));
        // The binding is made for the interface type, while the member keeps the concrete type.
        // Calling this again replaces the member with a new script.
        Injection().Bind<Core::Services::IRandomSource>().ToValue(std::shared_ptr<Core::Services::IRandomSource>(random)).CrossContext();
    }
    void UseGenerator(std::vector<std::vector<Core::Models::CustomizationItemPtr>> batches) {
        generator = std::make_shared<TestGiftGenerator>(std::move(batches));
        Injection().Bind<Core::Services::IGiftGenerator>().ToValue(std::shared_ptr<Core::Services::IGiftGenerator>(generator)).CrossContext();
    }

    // All hidden, as the menu holds them.
    Popups Make() {
        auto tmpl = content->Load<Engine::ObjectTemplate>("Popups/DailyBonus");
        EXPECT_NE(tmpl, nullptr);
        Popups p;
        p.root = content->Instantiate(*tmpl);
        // The three screens are looked up by name under the root, so the template must hold
        // objects with these names and components.
        p.wheel = p.root->Find("WheelScreen")->GetComponent<UI::Views::WheelScreenView>();
        p.gifts = p.root->Find("AddGiftScreen")->GetComponent<UI::Views::AdditionalGiftScreen>();
        p.panel = p.root->Find("ShowGiftPanel")->GetComponent<UI::Views::ShowGiftPanel>();
        harness.Step();
        return p;
    }

    std::shared_ptr<ScriptedRandom> random;
    std::shared_ptr<TestGiftGenerator> generator;
};

}  // namespace MenuTest
