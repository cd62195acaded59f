#pragma once
// The engine systems of one World, at most one of each type (its physics, its
// tweens, its audio, the framework's state). The World owns them: a system is
// made on first use (or installed with arguments), found in O(1) through an
// index each type gets once per process, and destroyed with the World after
// its scenes, the one made last first. Nothing is shared between two Worlds.
//
// A system type is made as T(World&, args...); a type may keep that
// constructor private and befriend SystemTable, so no other copy can exist.

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

class World;

class SystemTable {
public:
    explicit SystemTable(World& world) : world_(world) {}
    ~SystemTable() { Clear(); }
    SystemTable(const SystemTable&) = delete;
    SystemTable& operator=(const SystemTable&) = delete;

    // ---- Finding and making
    // The system of type T, or nullptr when none was made (or it is being destroyed).
    template <class T>
    T* Find() const;
    // The system of type T, made as T(world) on first use.
    template <class T>
    T& Get();
    // Makes the system as T(world, args...). One already there is kept and returned;
    // `made` says which happened.
    template <class T, class... Args>
    T& Emplace(bool& made, Args&&... args);

    // ---- Ending
    // Destroys every system, the one made last first. One made meanwhile (by a
    // destructor) is destroyed too.
    void Clear();
    std::size_t Count() const { return order_.size(); }

private:
    struct Slot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };

    // Indexes are handed out once per type, in the order types are first asked for.
    static std::size_t NextIndex();
    template <class T>
    static std::size_t IndexOf() {
        static const std::size_t index = NextIndex();
        return index;
    }
    template <class T>
    static void DestroyAs(void* object) {
        delete static_cast<T*>(object);
    }

    World& world_;
    std::vector<Slot> slots_;          // by type index
    std::vector<std::size_t> order_;   // type indexes in the order they were made
};

// ---- Template bodies

template <class T>
T* SystemTable::Find() const {
    const std::size_t index = IndexOf<T>();
    return index < slots_.size() ? static_cast<T*>(slots_[index].object) : nullptr;
}

template <class T>
T& SystemTable::Get() {
    if (T* found = Find<T>()) return *found;
    bool made = false;
    return Emplace<T>(made);
}

template <class T, class... Args>
T& SystemTable::Emplace(bool& made, Args&&... args) {
    made = false;
    if (T* found = Find<T>()) return *found;
    const std::size_t index = IndexOf<T>();
    if (index >= slots_.size()) slots_.resize(index + 1);
    T* system = new T(world_, std::forward<Args>(args)...);
    slots_[index] = {system, &DestroyAs<T>};
    order_.push_back(index);
    made = true;
    return *system;
}

}  // namespace Engine
