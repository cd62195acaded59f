#include "engine/inject/Context.h"

#include "engine/base/Log.h"
#include "engine/inject/View.h"

namespace Engine::Inject {

namespace {
// The framework's one piece of static state: the first context made, while it lives.
Context* g_root = nullptr;
}  // namespace

Context* Context::Root() { return g_root; }

Context::Context(ContextView* view) : view_(view) {
    if (g_root == nullptr) g_root = this;
    injection_.SetOwner(typeid(Context));  // the derived type is known from Start on
    injection_.SetShares(g_root == this);
    injection_.SetSharedSource([this]() -> InjectionBinder* {
        Context* root = Root();
        return root != nullptr && root != this ? &root->injection_ : nullptr;
    });
}

Context::~Context() {
    Stop();
    if (g_root == this) g_root = nullptr;
}

void Context::Start() {
    if (started_ || stopped_) {
        Log::Warning("Context " + TypeName(typeid(*this)) + ": started twice or after stopping; ignored");
        return;
    }
    started_ = true;
    injection_.SetOwner(typeid(*this));
    MapBindings();
    PostBindings();
    Launch();
}

void Context::Stop() {
    if (stopped_) return;
    stopped_ = true;
    mediation_.RemoveAll();
    commands_.UnbindAll();
    // A stopped root shares nothing more; the next context made becomes the root.
    if (g_root == this) g_root = nullptr;
}

void Context::RegisterView(View& view) {
    view.triedRegistering_ = true;
    if (stopped_) {
        Log::Error("Context " + TypeName(typeid(*this)) + " is stopped; " + TypeName(typeid(view)) +
                   " not registered");
        return;
    }
    if (view.context_ != nullptr) return;
    view.context_ = this;
    mediation_.Register(view);
}

void Context::RemoveView(View& view) {
    if (view.context_ != this) return;
    mediation_.Remove(view);
}

}  // namespace Engine::Inject
