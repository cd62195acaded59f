/*
 * Fills a strip with one slot per background and shows the chosen one in a larger image. Init
 * reads the saved index, sets the image and builds the slots; a click on a slot then changes the
 * image and writes the new index to the save. Toggle shows the panel and starts the routine that
 * scrolls the strip while a button is held. The slots' click actions reach the view through weak
 * references.
 */
#include "game/menus/panels/CustomizeBackgroundView.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "framework/services/StaticState.h"
#include "game/menus/panels/CustomizeImageSlot.h"
#include "game/shell/ScrollButton.h"

namespace QuenbyKids::Molari::UI::Views {

void CustomizeBackgroundView::Describe(Engine::FieldVisitor& v) {
    DescribeCustomize(v);
    v.Field("_image", _image)
        .Field("_leftScrollButton", _leftScrollButton)
        .Field("_rightScrollButton", _rightScrollButton)
        .Field("_scrollRect", _scrollRect);
}

void CustomizeBackgroundView::Toggle(bool show) {
    GetGameObject().SetActive(show);
    if (!show) return;
    // The flag stays set after hiding, so a second showing stops the earlier routine first. Two
    // loops at once would move the strip by 0.02 a frame instead of 0.01.
    if (_scrolling) StopRoutine(_scrollButtonsCoroutine);
    _scrolling = true;
    _scrollButtonsCoroutine = StartRoutine(ScrollButtons());
}

Engine::Routine CustomizeBackgroundView::ScrollButtons() {
    // Per frame, whatever the frame's length; the scroll view clamps. Left wins.
    while (true) {
        // The references are resolved anew on each pass, because the objects may have gone while
        // the routine was waiting for the next frame.
        Engine::ScrollRect* strip = _scrollRect.Get();
        const ScrollButton* left = _leftScrollButton.Get();
        const ScrollButton* right = _rightScrollButton.Get();
        if (strip != nullptr) {
            if (left != nullptr && left->IsPressed)
                strip->SetHorizontalNormalizedPosition(strip->HorizontalNormalizedPosition() - SCROLL_STEP);
            else if (right != nullptr && right->IsPressed)
                strip->SetHorizontalNormalizedPosition(strip->HorizontalNormalizedPosition() + SCROLL_STEP);
        }
        co_await Engine::NextFrame{};
    }
}

void CustomizeBackgroundView::Init(const Core::Config::IMolariGameConfig::Sprites& backgroundSprites,
                                   std::shared_ptr<Saving::ISaveManager> saveManager) {
    _saveManager = std::move(saveManager);
    // The save is loaded before the index is read from it; without a save manager the index is 0.
    if (_saveManager != nullptr) _saveManager->Load();
    std::int32_t index = _saveManager != nullptr ? _saveManager->SaveData()->BackgroundSpriteIndex() : 0;
    // A saved index the list no longer holds shows the first background; the save is left as it is.
    if (index < 0 || static_cast<std::size_t>(index) >= backgroundSprites.size()) {
        // With an empty list any index is out of range, so the warning is kept for lists that do
        // have backgrounds.
        if (!backgroundSprites.empty())
            Engine::Log::Warning("CustomizeBackgroundView: saved background " + std::to_string(index) + " is not among the " +
                                 std::to_string(backgroundSprites.size()) + " backgrounds; the first is shown");
        index = 0;
    }
    // The index is in range here unless the list is empty, which this test excludes.
    if (auto* image = _image.Get(); image != nullptr && !backgroundSprites.empty())
        image->SetSprite(backgroundSprites[static_cast<std::size_t>(index)].asset);

    Engine::Content* content = Brenk::StaticState::GetContent();
    if (!ItemPrefab() || content == nullptr) {
        Engine::Log::Error("CustomizeBackgroundView: no slot template; no backgrounds to choose");
        return;
    }
    for (std::size_t i = 0; i < backgroundSprites.size(); ++i) {
        Engine::GameObject* copy = content->Instantiate(*ItemPrefab().asset);
        auto* slot = copy != nullptr ? copy->GetComponent<CustomizeImageSlot>() : nullptr;
        // The copies come from one template, so the first without the component ends the loop
        // instead of logging the same error for each background.
        if (slot == nullptr) {
            Engine::Log::Error("CustomizeBackgroundView: the slot template has no CustomizeImageSlot");
            if (copy != nullptr) GetWorld().Destroy(*copy);
            return;
        }
        auto sprite = backgroundSprites[i].asset;
        // The click action lives in the slot's button and may outlast this call by far, so it
        // holds weak references to the view and the slot, and its own copy of the index.
        auto self = SelfRef<CustomizeBackgroundView>();
        auto slotRef = slot->SelfRef<CustomizeImageSlot>();
        slot->Init(sprite, [self, slotRef, i] {
            CustomizeBackgroundView* view = self.Get();
            CustomizeImageSlot* clicked = slotRef.Get();
            if (view == nullptr || clicked == nullptr) return;
            // The picture is taken from the clicked slot, not from the list, which the action does
            // not hold. If either image is missing, the picture stays as it was but the index is
            // still saved.
            if (auto* image = view->_image.Get(); image != nullptr && clicked->Image() != nullptr)
                image->SetSprite(clicked->Image()->GetSprite());
            if (view->_saveManager == nullptr) return;
            // This index is the position in the configured list, so reordering that list changes
            // which background an existing save selects.
            view->_saveManager->SaveData()->SetBackgroundIndex(static_cast<std::int32_t>(i));
            view->_saveManager->Save();
        });
        // The slot joins the container after its picture and click action have been set.
        AddToContainer(*slot);
    }
}

}  // namespace QuenbyKids::Molari::UI::Views
