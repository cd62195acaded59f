#pragma once
// Base of the framework's loadables: content loaded before a scene uses it.
// It loads on its own (LoadAsync, on the persistent routine host), for the
// next transition (LoadForNextScene), or for the start-up transition out of
// "InitScene" (LoadOnZeroScene). Registered with scenes (SetNecessaryFor) it is
// also an offer (priority 40) that queues it for every transition to one of
// them until it is done. Its default loader runs GetInstruction() with its
// nested routines; an exception there is logged, OnLoadFailed() runs once and
// the loadable still counts as done, so its waiters never hang.
//
// The offer role needs shared ownership (make_shared): the loader's offer
// list keeps it until it is done. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "framework/scenes/ILoadable.h"
#include "framework/scenes/ISceneOffer.h"

namespace Brenk {

class LoadableObject : public ILoadable, public ISceneOffer, public std::enable_shared_from_this<LoadableObject> {
public:
    static constexpr std::uint8_t modeNotLoad = 0;
    static constexpr std::uint8_t modeLoadAsync = 1;
    static constexpr std::uint8_t modeLoadForNextScene = 2;
    static constexpr int kOfferPriority = 40;

    explicit LoadableObject(std::string identifier);
    ~LoadableObject() override;
    LoadableObject(const LoadableObject&) = delete;
    LoadableObject& operator=(const LoadableObject&) = delete;

    // ---- Loading; each returns the loadable
    // Queued for the next transition; refused (logged) once done.
    LoadableObject& LoadForNextScene();
    LoadableObject& Preload() { return LoadForNextScene(); }
    LoadableObject& SetNecessaryAll() { return LoadForNextScene(); }
    // Starts the default loader once, unless done or started.
    LoadableObject& LoadAsync();
    // Queued; outside "InitScene" also started at once, so the next transition waits for it.
    LoadableObject& LoadOnZeroScene();

    // ---- Offer role: queued for each transition to one of `scenes` (any scene when empty)
    LoadableObject& SetNecessaryFor(std::vector<std::string> necessary_for_scenes);
    LoadableObject& ClearNecessaryAll();

    // `identifier` is a well-formed absolute https address.
    bool IsValidURL() const;
    // "1.5/3.25 Mb": both counts in the unit of `total` (b, Kb, Mb, Gb), two decimals at most.
    static std::string BytesToString(double current, double total);

    // ---- ILoadable
    std::string identifier() const override { return identifier_; }
    bool isDone() const override { return isDone_; }
    std::string GetProgressBytesString() const override;
    // Mode 2; the default loader when not started, else a wait until done.
    Engine::Routine GetEnumerator() override;
    void Dispose() override { isDone_ = true; }

    // ---- ISceneOffer
    bool IsEmpty() override { return false; }
    bool IsValid() override { return !isDone_ && dependent_scenes.has_value(); }
    int priority() override { return kOfferPriority; }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    std::vector<std::string> ScenesList() override { return dependent_scenes.value_or(std::vector<std::string>{}); }
    std::string OfferScene() override { return {}; }

    std::uint8_t loadMode() const { return loadMode_; }
    bool loadPrepared() const { return loadPrepared_; }
    std::int64_t content_length = 0;

    // Goes on while `loadable` is not done.
    static Engine::Routine WaitUntilDone(const ILoadable& loadable);

protected:
    // The routine that does the loading.
    virtual Engine::Routine GetInstruction() = 0;
    // Once, when the loading instruction ended by an exception, before it counts as done:
    // answer with the failure result (no table, no bundle).
    virtual void OnLoadFailed() {}

    std::string identifier_;
    bool isDone_ = false;
    std::optional<std::vector<std::string>> dependent_scenes;

private:
    Engine::Routine DefaultLoader();

    Engine::RoutineHandle asyncLoad_;
    std::uint8_t loadMode_ = modeNotLoad;
    bool loadPrepared_ = false;
    bool failureReported_ = false;
};

}  // namespace Brenk
