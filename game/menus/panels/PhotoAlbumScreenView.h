#pragma once
// The photo album popup ("AlbumPanel"): four photos to a page in a grid measured
// once when the view is made, arrows for the previous and next page, swipes that
// drag the pages like paper, and one page load at a time. Showing and hiding go
// behind the transition curtain.
//
// Fields: "_photoViewPrefab" (PhotoView template), "_photoContainer" (GridLayoutGroup),
// "_leftButton", "_rightButton" (Button), and those of BaseScreenView.

#include <cstdint>
#include <vector>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/inject/Signal.h"
#include "engine/routines/Routine.h"
#include "game/menus/panels/ITogglePanel.h"
#include "game/shell/BaseScreenView.h"
#include "game/state/SwipeDirection.h"

namespace Engine {
class Button;
class GridLayoutGroup;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {
class AlbumSwipeDetector;
}

namespace QuenbyKids::Molari::UI::Views {

class PhotoView;

class PhotoAlbumScreenView final : public BaseScreenView, public ITogglePanel {
public:
    static constexpr float PHOTO_HORIZONTAL_SIZE_COEFF = 0.45f;
    static constexpr float PHOTO_VERTICAL_SIZE_COEFF = 0.45f;
    static constexpr float PHOTO_HORIZONTAL_SPACING_COEFF = 0.05f;
    static constexpr float PHOTO_VERTICAL_SPACING_COEFF = 0.05f;
    static constexpr int PADDING_TOP = 5;
    static constexpr int PADDING_LEFT = 10;

    Engine::Owned<PhotoAlbumScreenView, Engine::Inject::Signal<>> OnLeftButtonPressed;
    Engine::Owned<PhotoAlbumScreenView, Engine::Inject::Signal<>> OnRightButtonPressed;
    Engine::Owned<PhotoAlbumScreenView, Engine::Inject::Signal<>> OnPhotosStartsLoading;
    Engine::Owned<PhotoAlbumScreenView, Engine::Inject::Signal<>> OnPhotosLoaded;
    Engine::Owned<PhotoAlbumScreenView, Engine::Inject::Signal<>> OnOpen;

    void Describe(Engine::FieldVisitor& v);

    // Behind the curtain: shows or hides the album, then raises the curtain.
    void Toggle(bool show) override;
    // Replaces the page with photos position .. position + count - 1.
    void LoadImages(std::int32_t position, std::int32_t count, bool isLeft, bool isRight);
    void OnSwipe(SwipeDirection direction);

    const std::vector<PhotoView*>& Photos() const { return _photos; }
    bool IsLeftPageExists() const { return _isLeftPageExists; }
    bool IsRightPageExists() const { return _isRightPageExists; }
    bool IsLoading() const { return _loading; }

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;

private:
    Engine::Routine LoadPage(std::int32_t position, std::int32_t count);
    void LeftPressed() { OnLeftButtonPressed.Dispatch(); }
    void RightPressed() { OnRightButtonPressed.Dispatch(); }

    Engine::AssetRef<Engine::ObjectTemplate> _photoViewPrefab;
    Engine::Ref<Engine::GridLayoutGroup> _photoContainer;
    Engine::Ref<Engine::Button> _leftButton;
    Engine::Ref<Engine::Button> _rightButton;
    std::vector<PhotoView*> _photos;
    bool _isLeftPageExists = false;
    bool _isRightPageExists = false;
    Engine::RoutineHandle _loadImagesCoroutine;
    bool _loading = false;
    Engine::Ref<AlbumSwipeDetector> _swipeDetector;
};

}  // namespace QuenbyKids::Molari::UI::Views
