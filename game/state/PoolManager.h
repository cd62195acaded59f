#pragma once
// A scene component that spawns copies of a template through a pool: a waiting
// object is reused, else a new copy is made. Placement of a new copy:
//   no parent                              at `position`, `rotation`
//   a parent, world position kept          under the parent at `position`, `rotation`
//   a parent, world position not kept      under the parent at the template's own local placement
// A reused object is placed at `position`, `rotation`, then attached to the parent.
// A copy without a T on its root is destroyed and the error names the template.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/state/Pool.h"

namespace QuenbyKids::Molari::Core {

template <class T>
class PoolManager : public Engine::Component {
public:
    static constexpr std::int32_t DEFAULT_POOL_SIZE = 50;

    void Describe(Engine::FieldVisitor& v) { v.Field("_poolSize", poolSize_); }

    // `content` makes the copies; it must outlive this component.
    void SetContent(Engine::Content& content) { content_ = &content; }

    virtual T* Spawn(const Engine::ObjectTemplate& source, Engine::GameObject* parent, bool isWorldPositionStays) {
        return Spawn(source, Engine::Vec3{}, 0.0f, parent, isWorldPositionStays);
    }
    virtual T* Spawn(const Engine::ObjectTemplate& source, Engine::Vec3 position, float rotation, Engine::GameObject* parent,
                     bool isWorldPositionStays) {
        if (pool_ && pool_->CanSpawn()) {
            T* object = pool_->Spawn();
            auto& transform = object->GetGameObject().GetTransform();
            transform.SetPosition(position);
            transform.SetRotation(rotation);
            object->GetGameObject().SetParent(parent, isWorldPositionStays);
            return object;
        }
        if (content_ == nullptr) {
            Engine::Log::Error("PoolManager: no content to copy '" + source.Name() + "' with");
            return nullptr;
        }
        Engine::GameObject* copy = content_->Instantiate(source, parent);
        if (copy == nullptr) return nullptr;
        T* object = copy->GetComponent<T>();
        if (object == nullptr) {
            Engine::Log::Error("PoolManager: the copy of '" + source.Name() + "' has no pooled component on its root");
            GetWorld().Destroy(*copy);
            return nullptr;
        }
        if (parent == nullptr || isWorldPositionStays) {
            copy->GetTransform().SetPosition(position);
            copy->GetTransform().SetRotation(rotation);
        }
        return object;
    }
    void Despawn(T& object) {
        if (pool_) pool_->Despawn(object);
    }

    std::int32_t PoolSize() const { return poolSize_; }
    Pool<T>* GetPool() const { return pool_.get(); }

protected:
    void Awake() override { pool_ = std::make_unique<Pool<T>>(poolSize_); }

private:
    std::int32_t poolSize_ = DEFAULT_POOL_SIZE;
    std::unique_ptr<Pool<T>> pool_;
    Engine::Content* content_ = nullptr;
};

}  // namespace QuenbyKids::Molari::Core
