#pragma once
// Unlocks as integer preferences entries "unlock.<id>" holding 1; the identifier
// goes in verbatim, so ids that differ only in case are two entries.
//
// Unlock asks for a preferences flush in the next frame: an unlock written only
// to memory was lost when the app was killed before some later flush.

#include <functional>
#include <string>

#include "game/state/IUnlockService.h"

namespace Engine {
class Preferences;
}

namespace QuenbyKids::Molari::Core::Services {

class UnlockService final : public IUnlockService {
public:
    static constexpr const char* KEY_PREFIX = "unlock";

    // On the running World's store, flushed through the framework's next-frame queue.
    UnlockService();
    // `requestFlush` is called after each Unlock; it must not flush at once on a hot path.
    UnlockService(Engine::Preferences& preferences, std::function<void()> requestFlush);

    bool IsUnlocked(const std::string& id) const override;
    void Unlock(const std::string& id) override;

    static std::string UnlockKey(const std::string& id) { return std::string(KEY_PREFIX) + "." + id; }

private:
    Engine::Preferences& preferences_;
    std::function<void()> requestFlush_;
};

}  // namespace QuenbyKids::Molari::Core::Services
