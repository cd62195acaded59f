#pragma once
// Binds view types to mediator types, and keeps the views registered with one
// context. A view's binding is found by its exact type.

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/base/Ref.h"
#include "engine/inject/InjectionBinder.h"
#include "engine/inject/Injector.h"
#include "engine/inject/Mediator.h"
#include "engine/inject/View.h"

namespace Engine::Inject {

class MediationBinder {
public:
    explicit MediationBinder(InjectionBinder& injection) : injection_(injection) {}
    ~MediationBinder();
    MediationBinder(const MediationBinder&) = delete;
    MediationBinder& operator=(const MediationBinder&) = delete;

    // ---- Binding; binding a view type again replaces its mediator type.
    template <class TView, class TMediator>
    void Bind();
    template <class TView>
    bool Unbind();
    template <class TView>
    bool HasBinding() const {
        return bindings_.contains(typeid(TView));
    }

    // Views registered with this binder's context and not yet removed.
    std::size_t RegisteredCount() const { return views_.size(); }

private:
    friend class Context;

    // ---- Views (through Context)
    // Injects the view, then makes, injects and registers its mediator, if its type is bound.
    // An injection error is thrown after the half-made mediator was destroyed.
    void Register(View& view);
    // Runs the mediator's remove step and destroys it; the view is no longer registered.
    void Remove(View& view);
    // Removes every registered view, latest first.
    void RemoveAll();

    using Factory = MediatorBase& (*)(View&);

    template <class TView, class TMediator>
    static MediatorBase& Make(View& view) {
        return view.GetGameObject().AddComponent<TMediator>();
    }
    void Detach(View& view);

    InjectionBinder& injection_;
    std::unordered_map<std::type_index, Factory> bindings_;
    std::vector<Ref<View>> views_;
};

// ---- Template bodies

template <class TView, class TMediator>
void MediationBinder::Bind() {
    static_assert(std::is_base_of_v<View, TView>, "views derive from Engine::Inject::View");
    static_assert(std::is_base_of_v<MediatorBase, TMediator>, "mediators derive from Engine::Inject::Mediator<TView>");
    static_assert(std::is_base_of_v<typename TMediator::ViewType, TView>, "the mediator serves another view type");
    bindings_[typeid(TView)] = &MediationBinder::Make<TView, TMediator>;
}

template <class TView>
bool MediationBinder::Unbind() {
    return bindings_.erase(typeid(TView)) > 0;
}

}  // namespace Engine::Inject
