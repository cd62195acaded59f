#pragma once
// One star of the rating prompt. A click on its own button raises OnVote with
// the stars it stands for; it lights (its "_selectedItem" shows) while the
// chosen count reaches it.
//
// Scene fields: "_stars" (int, 1 for the first star), "_selectedItem" (GameObject).

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/inject/Signal.h"

namespace Engine {
class FieldVisitor;
class GameObject;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

class VoteItem final : public Engine::Component {
public:
    Engine::Owned<VoteItem, Engine::Inject::Signal<int>> OnVote;

    void Describe(Engine::FieldVisitor& v);
    void SetStars(int stars);
    void OnClick() { OnVote.Dispatch(_stars); }
    int Stars() const { return _stars; }
    bool IsLit() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _stars = 0;
    Engine::Ref<Engine::GameObject> _selectedItem;
};

}  // namespace QuenbyKids::Molari::UI
