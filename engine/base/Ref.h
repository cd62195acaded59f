#pragma once
// Weak handles to engine objects and components. An object owns a shared life
// token; a Ref keeps the token, never the object, so a destroyed object reached
// through a Ref reads as gone (Get() returns nullptr) instead of dangling.

#include <memory>

namespace Engine {

// Shared between an engine object and every Ref to it; flips once, at destruction.
struct LifeToken {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::shared_ptr<LifeToken> token) : target_(target), token_(std::move(token)) {}

    template <class U>
    Ref(const Ref<U>& other) : target_(other.Raw()), token_(other.Token()) {}

    // The target while it lives, else nullptr.
    T* Get() const { return (token_ && token_->alive) ? target_ : nullptr; }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        target_ = nullptr;
        token_.reset();
    }

    // True when both refer to the same target (alive or not).
    bool operator==(const Ref& o) const { return target_ == o.target_ && token_ == o.token_; }

    T* Raw() const { return target_; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace Engine
