#pragma once
// The scene loader's queue runner, run by a transition while the screen is
// covered: each waiting loadable in queue order, its nested routines stepped
// within one frame until one really waits. The overall progress moves
// towards (position + the loadable's progress) / queue length by at most 1.0
// per second of game time. While a loadable has a byte count the service
// message shows it with a please-wait line at the bottom centre.

#include <string>

#include "engine/routines/Routine.h"
#include "framework/services/Language.h"

namespace Brenk {

class ILoadable;
class ServiceMessage;

class LoadResources {
public:
    static constexpr const char* kLoadingMessage = " Please wait, the update is downloading.";
    static constexpr const char* kLoadingMessageRu = " Пожалуйста, подождите, скачивается обновление.";

    // The runner as a routine; it ends with the queue emptied.
    static Engine::Routine Run();

    // The language the please-wait line follows. Until the localization manager sets its
    // own source, the device's system language.
    static void SetLanguageSource(Language (*current_language)());
    static std::string loading_message();

    // ---- Steps, public for the runner's routines
    void UpdateLoadPercent(float progress);
    void HandleMessage(const std::string& progressBytes);
    float load_percent() const { return load_percent_; }

    static void ResetStatic();

private:
    LoadResources();
    Engine::Routine HandleLoadable(ILoadable* loadable);
    void HideMessage();

    float load_percent_ = 0.0f;
    float done_percent_ = 0.0f;
    float count_ = 1.0f;
    bool continueLoad_ = true;
    bool shown_ = false;
};

}  // namespace Brenk
