/*
 * Serves the dependency requests of one object: payload values are matched here, and other
 * requests go to the binder together with the requester, so that errors can name who asked. The
 * record of used payload values lives in the injector and lasts as long as it does.
 */
#include "engine/inject/Injector.h"

#include "engine/inject/InjectionBinder.h"

namespace Engine::Inject {

Injector::Injector(InjectionBinder& binder, const std::type_info& requester, std::span<const PayloadValue> payload)
    : binder_(&binder), requester_(&requester), payload_(payload) {}

const void* Injector::TakePayload(const std::type_info& type) {
    for (std::size_t i = 0; i < payload_.size() && i < 32; ++i) {
        const std::uint32_t bit = 1u << i;
        // With two int values, the first request takes index 0 and sets bit 0; the second skips it
        // and takes index 1.
        if ((usedPayload_ & bit) == 0 && *payload_[i].type == type) {
            usedPayload_ |= bit;
            return payload_[i].value;
        }
    }
    return nullptr;
}

std::shared_ptr<void> Injector::Resolve(const std::type_info& type, std::string_view name) {
    std::shared_ptr<LifeToken> life;
    std::shared_ptr<void> found = binder_->Resolve(type, name, *requester_, life);
    // The token is tested, not the pointer, so a component already destroyed is refused as well.
    if (life)
        throw InjectionError("The binding for " + TypeName(type) + InjectionBinder::Named(name) +
                             " is an engine component bound by reference: hold it as Engine::Ref (asked by " +
                             TypeName(*requester_) + ")");
    return found;
}

void* Injector::ResolveRef(const std::type_info& type, std::string_view name, std::shared_ptr<LifeToken>& life) {
    return binder_->ResolveRef(type, name, *requester_, life);
}

void Injector::ThrowNoPayload(const std::type_info& type) const {
    throw InjectionError("No payload of type " + TypeName(type) + " (asked by " + TypeName(*requester_) +
                         "); only std::shared_ptr and Engine::Ref members are filled from bindings");
}

}  // namespace Engine::Inject
