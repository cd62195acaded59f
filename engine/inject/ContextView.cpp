#include "engine/inject/ContextView.h"

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"

namespace Engine::Inject {

void ContextView::CreateOwnContext() {
    ownContext_ = CreateContext();
    if (!ownContext_) {
        Log::Error(TypeName(typeid(*this)) + " on " + GetGameObject().Name() + ": CreateContext made no context");
        return;
    }
    ownContext_->Start();
}

void ContextView::ReleaseOwnContext() {
    if (!ownContext_) return;
    // Taken out first, so that views removed while it stops find no context here.
    std::unique_ptr<Context> context = std::move(ownContext_);
    context->Stop();
}

}  // namespace Engine::Inject
