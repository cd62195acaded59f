/*
 * Connects the menu screens to the engine in two separate steps: one maps type names to component
 * classes, the other pairs views with mediators. The registry is filled immediately, while the
 * pairings are handed to MainGameContext as a callback that receives the binder later. A new
 * screen with a mediator needs an entry in both steps, whereas a plain widget needs only the
 * first.
 */
#include "game/menus/MenuComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/inject/MediationBinder.h"
#include "game/menus/gifts/AdditionalGiftMediator.h"
#include "game/menus/gifts/AdditionalGiftScreen.h"
#include "game/menus/gifts/GiftForRewardMediator.h"
#include "game/menus/gifts/GiftForRewardView.h"
#include "game/menus/main/MainMenuButton.h"
#include "game/menus/main/MainMenuScreenMediator.h"
#include "game/menus/main/MainMenuScreenView.h"
#include "game/menus/main/MainMenuView.h"
#include "game/menus/main/MainMenuViewMediator.h"
#include "game/menus/panels/AlbumSwipeDetector.h"
#include "game/menus/panels/CustomizeBackgroundView.h"
#include "game/menus/panels/CustomizeBackgroundViewMediator.h"
#include "game/menus/panels/CustomizeImageSlot.h"
#include "game/menus/panels/CustomizeItemChooseSlot.h"
#include "game/menus/panels/CustomizeItemChooseView.h"
#include "game/menus/panels/CustomizeItemChooseViewMediator.h"
#include "game/menus/panels/CustomizeItemSlot.h"
#include "game/menus/panels/CustomizeToolsView.h"
#include "game/menus/panels/CustomizeToolsViewMediator.h"
#include "game/menus/panels/PanelToggleButton.h"
#include "game/menus/panels/PhotoAlbumScreenMediator.h"
#include "game/menus/panels/PhotoAlbumScreenView.h"
#include "game/menus/panels/PhotoView.h"
#include "game/menus/panels/UpgradeToolView.h"
#include "game/menus/panels/UpgradeToolsScreenMediator.h"
#include "game/menus/panels/UpgradeToolsScreenView.h"
#include "game/menus/parental/ParentalControlNumber.h"
#include "game/menus/parental/ParentalControlScreenMediator.h"
#include "game/menus/parental/ParentalControlScreenView.h"
#include "game/menus/settings/SettingsPanelMediator.h"
#include "game/menus/settings/SettingsPanelView.h"
#include "game/menus/voting/VoteItem.h"
#include "game/menus/voting/VotingScreenMediator.h"
#include "game/menus/voting/VotingScreenView.h"
#include "game/menus/rewards/GiftMediator.h"
#include "game/menus/rewards/GiftView.h"
#include "game/menus/rewards/ShowGiftPanel.h"
#include "game/menus/wheel/WheelItem.h"
#include "game/menus/wheel/WheelScreenMediator.h"
#include "game/menus/wheel/WheelScreenView.h"
#include "game/menus/wheel/WheelView.h"
#include "game/menus/wheel/WheelWinPanel.h"
#include "game/shell/MainGameContext.h"
#include "game/treatment/conveyor/ConveyorScreenMediator.h"
#include "game/treatment/conveyor/ConveyorScreenView.h"
#include "game/treatment/patients/SelectPatientScreenMediator.h"
#include "game/treatment/patients/SelectPatientScreenView.h"
#include "game/treatment/toys/ToyShelfPanelMediator.h"
#include "game/treatment/toys/ToyShelfPanelView.h"
#include "services/devtools/DevtoolsComponents.h"

namespace QuenbyKids::Molari::UI {

// The string is the key under which a type is looked up when templates and scenes are read, so it
// has to match the name stored in that content. Renaming a C++ class does not require changing its
// string, but changing the string alone breaks the lookup for existing content.
void RegisterMenuComponents(Engine::ComponentRegistry& registry) {
    registry.Add<Views::MainMenuView>("MainMenuView");
    // Some keys carry the full namespace and others only the class name. The two forms are
    // different strings, so shortening or lengthening one for consistency would stop it from
    // matching.
    registry.Add<Views::MainMenuScreenView>("QuenbyKids.Molari.UI.Views.MainMenuScreenView");
    registry.Add<Views::MainMenuButton>("QuenbyKids.Molari.UI.Views.MainMenuButton");
    registry.Add<Views::ParentalControlScreenView>("ParentalControlScreenView");
    // Helper widgets such as this one, VoteItem and WheelItem are registered without a mediator
    // binding below; they still need an entry here to be created from content.
    registry.Add<ParentalControlNumber>("ParentalControlNumber");
    registry.Add<Views::SettingsPanelView>("SettingsPanelView");
    registry.Add<Views::VotingScreenView>("VotingScreenView");
    registry.Add<VoteItem>("VoteItem");
    registry.Add<PanelToggleButton>("PanelToggleButton");
    registry.Add<Views::PhotoAlbumScreenView>("PhotoAlbumScreenView");
    registry.Add<Views::PhotoView>("PhotoView");
    registry.Add<AlbumSwipeDetector>("AlbumSwipeDetector");
    registry.Add<Views::CustomizeToolsView>("CustomizeToolsView");
    registry.Add<Views::CustomizeItemSlot>("CustomizeItemSlot");
    registry.Add<Views::CustomizeItemChooseView>("CustomizeItemChooseView");
    registry.Add<Views::CustomizeItemChooseSlot>("CustomizeItemChooseSlot");
    registry.Add<Views::UpgradeToolsScreenView>("UpgradeToolsScreenView");
    registry.Add<Views::UpgradeToolView>("UpgradeToolView");
    registry.Add<Views::CustomizeBackgroundView>("CustomizeBackgroundView");
    registry.Add<CustomizeImageSlot>("CustomizeImageSlot");
    registry.Add<Views::WheelScreenView>("WheelScreenView");
    // WheelView is the wheel widget's own type, distinct from WheelScreenView above, and only the
    // screen is paired with a mediator.
    registry.Add<WheelView>("WheelView");
    registry.Add<WheelItem>("WheelItem");
    registry.Add<WheelWinPanel>("WheelWinPanel");
    registry.Add<Views::AdditionalGiftScreen>("AdditionalGiftScreen");
    registry.Add<Views::GiftForRewardView>("GiftForRewardView");
    // ShowGiftPanel has no mediator; AdditionalGiftScreen reaches it through a scene reference,
    // passes it to its gifts and listens for its closing.
    registry.Add<Views::ShowGiftPanel>("QuenbyKids.Molari.UI.Views.ShowGiftPanel");
    registry.Add<Views::GiftView>("QuenbyKids.Molari.UI.Views.GiftView");
    // The menu's title carries the hidden developer window's trigger.
    Brenk::RegisterDevtoolsComponents(registry);
}

// Only stores the callback, so it has to run before the context reaches the point where it binds
// the menu's views.
void RegisterMenuBindings() {
    // The lambda captures nothing, so running it after this function has returned leaves no
    // dangling reference.
    Core::MainGameContext::SetMenuMediations([](Engine::Inject::MediationBinder& mediation) {
        mediation.Bind<Views::CustomizeBackgroundView, CustomizeBackgroundViewMediator>();
        // SelectPatientScreenView, like ToyShelfPanelView and ConveyorScreenView below, is bound
        // here although RegisterMenuComponents does not add it, so its component registration does
        // not come from this list.
        mediation.Bind<Views::SelectPatientScreenView, SelectPatientScreenMediator>();
        mediation.Bind<Views::MainMenuView, MainMenuViewMediator>();
        mediation.Bind<Views::VotingScreenView, VotingScreenMediator>();
        mediation.Bind<Views::UpgradeToolsScreenView, UpgradeToolsScreenMediator>();
        mediation.Bind<Views::CustomizeItemChooseView, CustomizeItemChooseViewMediator>();
        mediation.Bind<Views::CustomizeToolsView, CustomizeToolsViewMediator>();
        mediation.Bind<Views::WheelScreenView, WheelScreenMediator>();
        // This pairing puts AdditionalGiftMediator behind the screen, which supplies the gift
        // generator the screen cannot fill its slots without.
        mediation.Bind<Views::AdditionalGiftScreen, AdditionalGiftMediator>();
        mediation.Bind<Views::ToyShelfPanelView, ToyShelfPanelMediator>();
        mediation.Bind<Views::PhotoAlbumScreenView, PhotoAlbumScreenMediator>();
        mediation.Bind<Views::ConveyorScreenView, ConveyorScreenMediator>();
        mediation.Bind<Views::GiftView, GiftMediator>();
        mediation.Bind<Views::SettingsPanelView, SettingsPanelMediator>();
        // MainMenuScreenView and MainMenuView are separate views with separate mediators, so
        // neither binding replaces the other.
        mediation.Bind<Views::MainMenuScreenView, MainMenuScreenMediator>();
        mediation.Bind<Views::ParentalControlScreenView, ParentalControlScreenMediator>();
        mediation.Bind<Views::GiftForRewardView, GiftForRewardMediator>();
    });
}

}  // namespace QuenbyKids::Molari::UI
