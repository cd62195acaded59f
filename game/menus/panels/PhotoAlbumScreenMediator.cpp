/*
 * Decides which photos the album shows and when. A button or swipe signal from the view moves the
 * position and count, then a page change is queued behind the curtain, and the view's loaded
 * signal takes the fake loader down. Photos are numbered from 1, and the position is the number of
 * the first photo on the page.
 */
#include "game/menus/panels/PhotoAlbumScreenMediator.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/shell/CurtainPanelView.h"

namespace QuenbyKids::Molari::UI {

void PhotoAlbumScreenMediator::Inject(Engine::Inject::Injector& in) {
    BaseScreenMediator::Inject(in);
    in.Get(SaveManager);
    in.Get(FakeLoaderSignal);
}

void PhotoAlbumScreenMediator::OnScreenRegister() {
    // The first showing came before this mediator: its opening is counted here.
    OnOpen();
    _totalPhotos = SaveManager != nullptr ? SaveManager->SaveData()->ScreenshotsCount() : 0;
    View().OnLeftButtonPressed.AddListener(this, &PhotoAlbumScreenMediator::OnLeft);
    View().OnOpen.AddListener(this, &PhotoAlbumScreenMediator::OnOpen);
    View().OnRightButtonPressed.AddListener(this, &PhotoAlbumScreenMediator::OnRight);
    View().OnPhotosLoaded.AddListener(this, &PhotoAlbumScreenMediator::OnLoaded);
    // The listeners above must be in place first: with no curtain and no photos, the loaded signal
    // fires inside the next call. The view stays transparent until ShowFirstPage has run.
    View().SetTransparent(true);
    BehindCurtain(&PhotoAlbumScreenMediator::ShowFirstPage);
}

void PhotoAlbumScreenMediator::OnScreenRemove() {
    View().OnLeftButtonPressed.RemoveListener(this, &PhotoAlbumScreenMediator::OnLeft);
    View().OnOpen.RemoveListener(this, &PhotoAlbumScreenMediator::OnOpen);
    View().OnRightButtonPressed.RemoveListener(this, &PhotoAlbumScreenMediator::OnRight);
    View().OnPhotosLoaded.RemoveListener(this, &PhotoAlbumScreenMediator::OnLoaded);
}

void PhotoAlbumScreenMediator::BehindCurtain(void (PhotoAlbumScreenMediator::*action)()) {
    auto* curtain = Views::CurtainPanelView::Instance(View().GetWorld());
    if (curtain == nullptr) {
        Engine::Log::Warning("PhotoAlbumScreenMediator: no transition curtain; the page changes at once");
        (this->*action)();
        return;
    }
    // Nothing runs for an album or mediator gone by the time the curtain is down.
    auto self = SelfRef<PhotoAlbumScreenMediator>();
    // The action waits for the curtain, so it holds a reference that is checked again when it
    // runs, not a bare `this`.
    curtain->Dispatch([self, action] {
        PhotoAlbumScreenMediator* mediator = self.Get();
        if (mediator != nullptr && !mediator->IsRemoved()) (mediator->*action)();
    }, true);
    if (FakeLoaderSignal != nullptr) FakeLoaderSignal->Dispatch(true);
}

void PhotoAlbumScreenMediator::ShowFirstPage() {
    if (_totalPhotos <= 0) {
        Engine::Log::Warning("There is no photos in album");
        View().LoadImages(0, 0, false, false);
    } else {
        Engine::Log::Warning("There is " + std::to_string(_totalPhotos) + " photos in album");
        // With 5 photos the first page shows 1 to 4 and has a right arrow; with 4 or fewer all are
        // shown and there is none.
        if (_totalPhotos >= PHOTOS_ON_PAGE + 1)
            View().LoadImages(1, PHOTOS_ON_PAGE, false, true);
        else
            View().LoadImages(1, _totalPhotos, false, false);
    }
    View().SetTransparent(false);
}

void PhotoAlbumScreenMediator::OnLeft() {
    // Stepping back stops at photo 1, so a page starting at 3 goes to 1, not -1.
    _currentPosition = std::max(_currentPosition - PHOTOS_ON_PAGE, 1);
    _count = std::min(_totalPhotos, PHOTOS_ON_PAGE);
    if (AnalyticsService != nullptr) AnalyticsService->LogEvent("album_scroll");
    BehindCurtain(&PhotoAlbumScreenMediator::ShowPage);
}

void PhotoAlbumScreenMediator::OnRight() {
    _currentPosition += PHOTOS_ON_PAGE;
    // Going past the end falls back to the last full page. With 6 photos, position 1 moves to 5
    // and shows 2 photos; another step gives 9, which becomes 3 and shows photos 3 to 6.
    if (_currentPosition > _totalPhotos) _currentPosition = std::max(_totalPhotos - 3, 1);
    _count = std::min(PHOTOS_ON_PAGE, _totalPhotos - _currentPosition + 1);
    if (AnalyticsService != nullptr) AnalyticsService->LogEvent("album_scroll");
    BehindCurtain(&PhotoAlbumScreenMediator::ShowPage);
}

void PhotoAlbumScreenMediator::ShowPage() {
    // Position and count are read when the curtain action runs, not when the button was pressed,
    // so the latest press decides the page.
    View().LoadImages(_currentPosition, _count, _currentPosition > 1, _totalPhotos >= _currentPosition + PHOTOS_ON_PAGE);
}

void PhotoAlbumScreenMediator::OnOpen() {
    if (AnalyticsService != nullptr) AnalyticsService->LogEvent("album_open");
}

void PhotoAlbumScreenMediator::OnLoaded() {
    if (FakeLoaderSignal != nullptr) FakeLoaderSignal->Dispatch(false);
}

// The closing is logged when it is asked for, without waiting for the curtain.
void PhotoAlbumScreenMediator::GoBack() {
    View().Toggle(false);
    if (AnalyticsService != nullptr) AnalyticsService->LogEvent("album_close");
}

}  // namespace QuenbyKids::Molari::UI
