/*
 * Takes the time service by injection and forwards its time to the context, skipping frames where
 * either is absent.
 */
#include "game/shell/UiContextView.h"

#include "engine/inject/Injector.h"

namespace Quenby::UI {

void UiContextView::Inject(Engine::Inject::Injector& in) { in.Get(TimeService); }

void UiContextView::Update() {
    if (TimeService && OwnContext() != nullptr) GetUiContext()->Update(TimeService->Time());
}

}  // namespace Quenby::UI
