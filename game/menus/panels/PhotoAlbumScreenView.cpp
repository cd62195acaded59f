/*
 * Shows one page of photos at a time and reports presses, swipes and loading through signals,
 * leaving the choice of page to its listener. LoadImages clears the old page, starts a routine
 * that adds one photo a frame, and sets the arrows. The same two flags that show the arrows also
 * decide whether a swipe counts. Each load that is not replaced by a newer one ends in
 * OnPhotosLoaded, even when nothing could be shown.
 */
#include "game/menus/panels/PhotoAlbumScreenView.h"

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "framework/services/StaticState.h"
#include "game/menus/panels/AlbumSwipeDetector.h"
#include "game/menus/panels/PhotoView.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/PhotoFiles.h"

namespace QuenbyKids::Molari::UI::Views {

void PhotoAlbumScreenView::Describe(Engine::FieldVisitor& v) {
    DescribeScreen(v);
    v.Field("_photoViewPrefab", _photoViewPrefab)
        .Field("_photoContainer", _photoContainer)
        .Field("_leftButton", _leftButton)
        .Field("_rightButton", _rightButton);
}

void PhotoAlbumScreenView::OnViewCreated() {
    SetIsPopup(true);
    if (auto* left = _leftButton.Get()) left->OnClick().Connect(this, &PhotoAlbumScreenView::LeftPressed);
    if (auto* right = _rightButton.Get()) right->OnClick().Connect(this, &PhotoAlbumScreenView::RightPressed);
    // Measured once: the cells keep this size whatever the container does later.
    if (auto* grid = _photoContainer.Get()) {
        // For a container of 1000 by 800 the cells are 450 by 360 and the gaps 50 by 40. Two
        // cells, a gap and the padding then take 960 across and 765 down, so a two by two page
        // fits.
        const Engine::Vec2 size = grid->GetGameObject().GetTransform().Size();
        grid->SetPadding({static_cast<float>(PADDING_LEFT), 0.0f, static_cast<float>(PADDING_TOP), 0.0f});
        grid->SetCellSize({size.x * PHOTO_HORIZONTAL_SIZE_COEFF, size.y * PHOTO_VERTICAL_SIZE_COEFF});
        grid->SetSpacing({size.x * PHOTO_HORIZONTAL_SPACING_COEFF, size.y * PHOTO_VERTICAL_SPACING_COEFF});
    }
    if (auto* swipes = GetGameObject().GetComponent<AlbumSwipeDetector>()) {
        // Kept as a reference so that OnViewDestroy can tell whether the detector still exists
        // before removing the listener.
        _swipeDetector = swipes->SelfRef<AlbumSwipeDetector>();
        swipes->OnSwipe.AddListener(this, &PhotoAlbumScreenView::OnSwipe);
    }
    BaseScreenView::OnViewCreated();
}

void PhotoAlbumScreenView::OnViewDestroy() {
    if (auto* left = _leftButton.Get()) left->OnClick().Disconnect(this, &PhotoAlbumScreenView::LeftPressed);
    if (auto* right = _rightButton.Get()) right->OnClick().Disconnect(this, &PhotoAlbumScreenView::RightPressed);
    if (auto* swipes = _swipeDetector.Get()) swipes->OnSwipe.RemoveListener(this, &PhotoAlbumScreenView::OnSwipe);
    BaseScreenView::OnViewDestroy();
}

// The page follows the finger: a swipe to the right brings the previous page, one to the left the
// next. It sends the same signals as the arrows, and does nothing where there is no such page.
void PhotoAlbumScreenView::OnSwipe(SwipeDirection direction) {
    if (direction == SwipeDirection::RIGHT && _isLeftPageExists)
        OnLeftButtonPressed.Dispatch();
    else if (direction == SwipeDirection::LEFT && _isRightPageExists)
        OnRightButtonPressed.Dispatch();
}

void PhotoAlbumScreenView::Toggle(bool show) {
    auto apply = [self = SelfRef<PhotoAlbumScreenView>(), show] {
        PhotoAlbumScreenView* view = self.Get();
        if (view == nullptr) return;
        // The object is switched on before OnOpen goes out, so a listener that loads a page finds
        // the album active; LoadImages refuses to load while it is hidden.
        view->GetGameObject().SetActive(show);
        if (show) view->OnOpen.Dispatch();
    };
    if (auto* curtain = CurtainPanelView::Instance(GetWorld())) {
        curtain->Dispatch(apply, true);
        return;
    }
    Engine::Log::Warning("PhotoAlbumScreenView: no transition curtain; the album changes at once");
    apply();
}

void PhotoAlbumScreenView::LoadImages(std::int32_t position, std::int32_t count, bool isLeft, bool isRight) {
    for (PhotoView* photo : _photos) GetWorld().Destroy(photo->GetGameObject());
    _photos.clear();
    // A load still running would go on adding its photos to the new page. The stopped one sends no
    // OnPhotosLoaded; the load that replaces it does.
    if (_loading) StopRoutine(_loadImagesCoroutine);
    _loading = false;
    if (count <= 0) {
        // An empty page still reports itself loaded, since the mediator's fake loader comes down
        // only on this signal. Here the signal goes out before the flags and arrows below are
        // updated.
        OnPhotosLoaded.Dispatch();
    } else if (GetGameObject().ActiveInHierarchy()) {
        _loading = true;
        _loadImagesCoroutine = StartRoutine(LoadPage(position, count));
    } else {
        Engine::Log::Warning("PhotoAlbumScreenView: the album is hidden; its page is not loaded");
        OnPhotosLoaded.Dispatch();
    }
    _isLeftPageExists = isLeft;
    _isRightPageExists = isRight;
    if (auto* left = _leftButton.Get()) left->GetGameObject().SetActive(isLeft);
    if (auto* right = _rightButton.Get()) right->GetGameObject().SetActive(isRight);
}

// Runs over several frames and skips a photo it can't show instead of stopping, so the final
// signal is still reached. Position 5 with count 4 tries photos 5 to 8; if 6 can't be read, the
// page holds three.
Engine::Routine PhotoAlbumScreenView::LoadPage(std::int32_t position, std::int32_t count) {
    OnPhotosStartsLoading.Dispatch();
    Engine::Content* content = Brenk::StaticState::GetContent();
    Engine::GridLayoutGroup* grid = _photoContainer.Get();
    for (std::int32_t n = position; n < position + count; ++n) {
        // One photo a frame, as a file request would come back.
        co_await Engine::NextFrame{};
        std::optional<Engine::ImageData> image = Core::PhotoFiles::Read(Core::PhotoFiles::PathOf(GetWorld().GetPaths(), n));
        if (!image) continue;  // logged; the numbering stays as it is
        if (!_photoViewPrefab || content == nullptr || grid == nullptr) {
            Engine::Log::Error("PhotoAlbumScreenView: no photo template or grid to show " + image->name);
            continue;
        }
        Engine::GameObject* copy = content->Instantiate(*_photoViewPrefab.asset, &grid->GetGameObject());
        auto* photo = copy != nullptr ? copy->GetComponent<PhotoView>() : nullptr;
        if (photo == nullptr) {
            Engine::Log::Error("PhotoAlbumScreenView: the photo template has no PhotoView");
            // A copy without a PhotoView never enters `_photos`, so LoadImages would not clear it
            // later; it is destroyed here.
            if (copy != nullptr) GetWorld().Destroy(*copy);
            continue;
        }
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->name = image->name;
        sprite->kind = Engine::SpriteKind::Image;
        sprite->size = {static_cast<float>(image->width), static_cast<float>(image->height)};
        sprite->pivot = {0.0f, 0.0f};
        sprite->imageBytes = std::make_shared<const std::string>(std::move(image->bytes));
        // The cell gives only the height; PhotoView works out the width from the sprite's size,
        // which is why that is filled in first.
        photo->Init(std::move(sprite), grid->CellSize().y);
        _photos.push_back(photo);
    }
    // Cleared before the signal, so a listener that asks for another page at once does not make
    // LoadImages stop this routine while it is still running.
    _loading = false;
    OnPhotosLoaded.Dispatch();
}

}  // namespace QuenbyKids::Molari::UI::Views
