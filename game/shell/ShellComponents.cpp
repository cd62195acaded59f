/*
 * Binds the shell's C++ component types to the string keys they are registered under. The keys are
 * plain literals, so renaming or moving a class leaves its key as it was. Some keys carry a dotted
 * namespace and others only the class name, and the C++ namespace does not tell which.
 */
#include "game/shell/ShellComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/shell/AssetBundleCachePrime.h"
#include "game/shell/ButtonPulsation.h"
#include "game/shell/EscapeController.h"
#include "game/shell/GoHomeButtonView.h"
#include "game/shell/GoHomeView.h"
#include "game/shell/GoToSceneButton.h"
#include "game/shell/ILightCircleView.h"
#include "game/shell/InnerWindowView.h"
#include "game/shell/LoadShader.h"
#include "game/shell/MagnifierGlass.h"
#include "game/shell/ScrollButton.h"
#include "game/shell/ScrollRectHandler.h"
#include "game/shell/StandardButtonView.h"
#include "game/shell/HideSmallBannerController.h"
#include "services/adsfacade/BannerPannelCollider.h"
#include "game/shell/ShowSmallBunnerController.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/SwitchBackToScene.h"
#include "game/shell/Loader.h"
#include "game/shell/LoadingScreenController.h"
#include "game/shell/MolariRunner.h"
#include "game/state/MainThreadEventDispatcher.h"
#include "services/notifications/LocalNotificationManager.h"

namespace QuenbyKids::Molari::Core {

void RegisterShellComponents(Engine::ComponentRegistry& registry) {
    registry.Add<Runner>("QuenbyKids.Molari.Core.Runner");
    // This type sits under Quenby, not QuenbyKids, and its key says so too.
    registry.Add<Quenby::Core::AssetBundleCachePrime>("Quenby.Core.AssetBundleCachePrime");
    registry.Add<Loader>("QuenbyKids.Molari.Core.Loader");
    registry.Add<LoadingScreenController>("LoadingScreenController");
    // ShowSmallBunnerController looks for this view on its own object first, then asks for the
    // World's instance.
    registry.Add<UI::Views::CurtainPanelView>("QuenbyKids.Molari.UI.Views.CurtainPanelView");
    registry.Add<Services::MainThreadEventDispatcher>("MainThreadEventDispatcher");
    // The zero scene carries it (the notification types add the same pair).
    registry.Add<Services::LocalNotificationManager>("LocalNotificationManager");
    // The C++ type is in Brenk, yet the key has no prefix. GoToSceneButton and SwitchBackToScene
    // share this form, while BannerPannelCollider has its full path.
    registry.Add<Brenk::GoToSceneButton>("GoToSceneButton");
    registry.Add<HideSmallBannerController>("HideSmallBannerController");
    // The spelling "Bunner" is part of the key, as "Pannel" is below; correcting either one alone
    // would register the type under a different name.
    registry.Add<ShowSmallBunnerController>("ShowSmallBunnerController");
    registry.Add<Brenk::ADS::Core::BannerPannelCollider>("Brenk.ADS.Core.BannerPannelCollider");
    registry.Add<UI::Views::GoHomeView>("QuenbyKids.Molari.UI.Views.GoHomeView");
    registry.Add<UI::Views::GoHomeButtonView>("QuenbyKids.Molari.UI.Views.GoHomeButtonView");
    registry.Add<EscapeController>("EscapeController");
    registry.Add<Brenk::SwitchBackToScene>("SwitchBackToScene");
    registry.Add<UI::Views::StandardButtonView>("QuenbyKids.Molari.UI.Views.StandardButtonView");
    // The two scroll helpers are registered with their full path, unlike the short keys that
    // follow.
    registry.Add<UI::ScrollButton>("QuenbyKids.Molari.UI.ScrollButton");
    registry.Add<UI::ScrollRectHandler>("QuenbyKids.Molari.UI.ScrollRectHandler");
    registry.Add<ButtonPulsation>("ButtonPulsation");
    registry.Add<MagnifierGlass>("MagnifierGlass");
    registry.Add<LoadShader>("LoadShader");
    registry.Add<InnerWindowView>("InnerWindowView");
    registry.Add<ILightCircleView>("ILightCircleView");
}

}  // namespace QuenbyKids::Molari::Core
