#include "engine/inject/Injector.h"

#include "engine/inject/InjectionBinder.h"

namespace Engine::Inject {

Injector::Injector(InjectionBinder& binder, const std::type_info& requester, std::span<const PayloadValue> payload)
    : binder_(&binder), requester_(&requester), payload_(payload) {}

const void* Injector::TakePayload(const std::type_info& type) {
    for (std::size_t i = 0; i < payload_.size() && i < 32; ++i) {
        const std::uint32_t bit = 1u << i;
        if ((usedPayload_ & bit) == 0 && *payload_[i].type == type) {
            usedPayload_ |= bit;
            return payload_[i].value;
        }
    }
    return nullptr;
}

std::shared_ptr<void> Injector::Resolve(const std::type_info& type, std::string_view name) {
    return binder_->Resolve(type, name, *requester_);
}

void Injector::ThrowNoPayload(const std::type_info& type) const {
    throw InjectionError("No payload of type " + TypeName(type) + " (asked by " + TypeName(*requester_) +
                         "); only std::shared_ptr members are filled from bindings");
}

}  // namespace Engine::Inject
