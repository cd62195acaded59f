#pragma once
// Binds signals of a context to commands: each dispatch of the bound signal
// instance makes a new command, injects it with the dispatch's payload (by type,
// in payload order) and the context's bindings, and runs it before the dispatch
// goes on. An exception from a command reaches the dispatcher like a listener's.

#include <array>
#include <functional>
#include <typeindex>
#include <vector>

#include "engine/inject/Command.h"
#include "engine/inject/InjectionBinder.h"
#include "engine/inject/Signal.h"
#include "engine/inject/Injector.h"

namespace Engine::Inject {

class CommandBinder {
public:
    explicit CommandBinder(InjectionBinder& injection) : injection_(injection) {}
    ~CommandBinder() { UnbindAll(); }
    CommandBinder(const CommandBinder&) = delete;
    CommandBinder& operator=(const CommandBinder&) = delete;

    // TSignal must already be bound (as the instance that gets dispatched); binding
    // it again replaces its command. Throws InjectionError when it is not bound.
    template <class TSignal, class TCommand>
    void Bind();
    // Stops making commands for TSignal; true when it had one.
    template <class TSignal>
    bool Unbind();
    void UnbindAll();

    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::type_index signal;
        std::function<void()> disconnect;
    };

    template <class TCommand, class... A>
    static void Run(InjectionBinder& binder, const A&... args);

    InjectionBinder& injection_;
    std::vector<Entry> entries_;
};

// ---- Template bodies

template <class TSignal, class TCommand>
void CommandBinder::Bind() {
    static_assert(std::is_base_of_v<Command, TCommand>, "commands derive from Engine::Inject::Command");
    auto signal = injection_.Get<TSignal>();
    if (!signal) throw InjectionError("Commands: " + TypeName(typeid(TSignal)) + " is bound to none");
    Unbind<TSignal>();
    InjectionBinder* binder = &injection_;
    const ListenerHandle handle =
        signal->AddListener([binder](const auto&... args) { Run<TCommand>(*binder, args...); });
    entries_.push_back({typeid(TSignal), [signal, handle] { signal->RemoveListener(handle); }});
}

template <class TSignal>
bool CommandBinder::Unbind() {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->signal == typeid(TSignal)) {
            auto disconnect = std::move(it->disconnect);
            entries_.erase(it);
            disconnect();
            return true;
        }
    }
    return false;
}

inline void CommandBinder::UnbindAll() {
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& e : entries) e.disconnect();
}

template <class TCommand, class... A>
void CommandBinder::Run(InjectionBinder& binder, const A&... args) {
    const std::array<PayloadValue, sizeof...(A)> payload{PayloadValue{&typeid(A), &args}...};
    TCommand command;
    Injector in(binder, typeid(TCommand), payload);
    Injector::Fill(command, in);
    command.Execute();
}

}  // namespace Engine::Inject
