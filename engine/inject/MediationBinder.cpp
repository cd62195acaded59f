/*
 * Keeps the list of registered views and runs the life of their mediators. Register injects the
 * view before its mediator is made, and both ways of removal end in Detach.
 */
#include "engine/inject/MediationBinder.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine::Inject {

MediationBinder::~MediationBinder() { RemoveAll(); }

void MediationBinder::Register(View& view) {
    views_.push_back(view.SelfRef<View>());
    Injector viewInjector(injection_, typeid(view));
    Injector::Fill(view, viewInjector);

    const auto it = bindings_.find(typeid(view));
    if (it == bindings_.end()) return;
    MediatorBase& mediator = it->second(view);
    mediator.view_ = &view;
    try {
        Injector in(injection_, typeid(mediator));
        mediator.Inject(in);
    } catch (...) {
        // A half-injected mediator never registers; it goes at the frame's end.
        mediator.SetEnabled(false);
        mediator.GetWorld().Destroy(mediator);
        throw;
    }
    // Stored before the register step, so a removal during that step finds the mediator.
    view.mediator_ = mediator.SelfRef<MediatorBase>();
    mediator.RunRegister();
}

void MediationBinder::Remove(View& view) {
    const auto it = std::find_if(views_.begin(), views_.end(), [&view](const Ref<View>& r) { return r.Raw() == &view; });
    if (it != views_.end()) views_.erase(it);
    Detach(view);
}

void MediationBinder::RemoveAll() {
    // Each view is popped before it is detached and the list is tested afresh, so a remove step
    // may itself change the list.
    while (!views_.empty()) {
        const Ref<View> ref = views_.back();
        views_.pop_back();
        if (View* view = ref.Get()) Detach(*view);
    }
}

void MediationBinder::Detach(View& view) {
    view.context_ = nullptr;
    MediatorBase* mediator = view.mediator_.Get();
    // Cleared before the remove step, so a nested Detach of this view does not run it twice.
    view.mediator_.Reset();
    if (mediator == nullptr) return;
    mediator->RunRemove();
    mediator->SetEnabled(false);
    view.GetWorld().Destroy(*mediator);
}

}  // namespace Engine::Inject
