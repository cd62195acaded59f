/*
 * Ties a view's life to a context. Awake registers with a started context found on the object or
 * its parents, Start falls back to the root context if no attempt was made, and OnDestroy leaves
 * the context.
 */
#include "engine/inject/View.h"

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/inject/Context.h"
#include "engine/inject/ContextView.h"
#include "engine/inject/InjectionError.h"

namespace Engine::Inject {

void View::Awake() {
    OnViewAwake();
    // Comes before the search, which begins at this very object, so a context view can find its
    // own context.
    CreateOwnContext();
    if (Context* context = FindContextAbove()) Register(*context);
    OnViewCreated();
}

void View::Start() {
    if (!triedRegistering_) {
        Context* context = FindContextAbove();
        if (context == nullptr) context = Context::Root();
        if (context != nullptr)
            Register(*context);
        else
            Log::Warning(TypeName(typeid(*this)) + " on " + GetGameObject().Name() + ": no context to register with");
    }
    OnViewStart();
}

void View::OnDestroy() {
    ReleaseOwnContext();
    if (context_ != nullptr) context_->RemoveView(*this);
    OnViewDestroy();
}

void View::Register(Context& context) {
    // A failed injection is logged; the view's own hooks still run.
    try {
        context.RegisterView(*this);
    } catch (const std::exception& e) {
        Log::Exception(e, GetGameObject().Name() + ": ");
    }
}

Context* View::FindContextAbove() const {
    for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
        if (const auto* contextView = o->GetComponent<ContextView>()) {
            Context* context = contextView->OwnContext();
            // A context that is absent, not started or already stopped is passed over, and the
            // walk goes on to the parents.
            if (context != nullptr && context->IsStarted() && !context->IsStopped()) return context;
        }
    }
    return nullptr;
}

}  // namespace Engine::Inject
