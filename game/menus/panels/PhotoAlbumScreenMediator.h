#pragma once
// The album's mediator: the page arithmetic over the save's photo count (read
// once, when it registers), each page change behind the curtain with the fake
// loader shown until the page has loaded, and the album's analytics.

#include <cstdint>
#include <memory>

#include "engine/inject/Injector.h"
#include "game/menus/panels/PhotoAlbumScreenView.h"
#include "game/shell/BaseScreenMediator.h"
#include "game/shell/GameSignals.h"
#include "game/state/ISaveManager.h"

namespace QuenbyKids::Molari::UI {

class PhotoAlbumScreenMediator final : public BaseScreenMediator<Views::PhotoAlbumScreenView> {
public:
    static constexpr std::int32_t PHOTOS_ON_PAGE = 4;

    void Inject(Engine::Inject::Injector& in) override;

    std::shared_ptr<Saving::ISaveManager> SaveManager;
    std::shared_ptr<Core::FakeLoaderSignal> FakeLoaderSignal;

    std::int32_t CurrentPosition() const { return _currentPosition; }
    std::int32_t TotalPhotos() const { return _totalPhotos; }

protected:
    void OnScreenRegister() override;
    void OnScreenRemove() override;
    void GoBack() override;

private:
    void OnOpen();
    void OnLeft();
    void OnRight();
    void OnLoaded();
    void ShowFirstPage();
    void ShowPage();
    // Runs `action` behind the curtain, which rises after it; the fake loader waits for the page.
    void BehindCurtain(void (PhotoAlbumScreenMediator::*action)());

    std::int32_t _currentPosition = 1;
    std::int32_t _totalPhotos = 0;
    std::int32_t _count = 0;
};

}  // namespace QuenbyKids::Molari::UI
