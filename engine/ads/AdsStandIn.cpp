/*
 * Simulates an ads SDK around one clock, one fullscreen overlay and one event queue, all shared by
 * the managers it creates. Each tick advances the clock, lets the managers finish due loads, ends
 * an overlay whose time is up, and then delivers what was queued. Managers never call handlers
 * directly; they queue events here, so a handler runs only from Deliver. In Scripted mode a tick
 * just moves the clock and delivers.
 */
#include "engine/ads/AdsStandIn.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

AdsStandIn::AdsStandIn(AdsStandInDef def) : def_(std::move(def)) {
    queue_.reserve(16);
    delivering_.reserve(16);
    if (def_.world) {
        hook_ = def_.world->AddHook(FramePhase::FrameStart, [this] {
            World& w = *def_.world;
            const Input& in = w.GetInput();
            // Input is noted and a click handled before Tick, so a click on the frame a rewarded
            // video would finish closes it unrewarded, and its Closed event still goes out in this
            // same tick.
            if (in.AnyKeyDown() || in.GetMouseButtonDown(0)) hadInput_ = true;
            // Only the simulation answers the player's click; tests script every end.
            if (def_.mode == AdsStandInMode::Simulated && overlay_.visible && w.GetInput().GetMouseButtonDown(0)) ClickOverlay();
            Tick(w.GetTime().unscaledDeltaTime);
        });
    }
}

AdsStandIn::~AdsStandIn() {
    if (def_.world) def_.world->RemoveHook(hook_);
}

IAdsManager& AdsStandIn::Initialise(const AdsManagerDef& def) {
    if (!def_.available) throw AdsNotSupportedError("Ads are not supported on this platform");
    if (!def_.initialiseError.empty()) throw std::runtime_error(def_.initialiseError);
    // With the default count of 1, only index 0 passes.
    if (def.managerIdIndex < 0 || def.managerIdIndex >= def_.managerIdCount)
        throw std::runtime_error("No mediation manager identifier at index " + std::to_string(def.managerIdIndex));
    // Managers live behind unique_ptr because the returned reference, the overlay and queued
    // events point at them, and the vector may reallocate when another is added.
    managers_.push_back(std::make_unique<AdsStandInManager>(*this, def.managerIdIndex, def.enabledTypes & def_.allowedTypes));
    return *managers_.back();
}

void AdsStandIn::ValidateIntegration() {
    Log::Info(std::string(Name()) + " integration check: desktop stand-in, every ad is simulated");
}

void AdsStandIn::Tick(float unscaledDeltaSeconds) {
    // Negative deltas count as zero, so the clock never runs backwards past a scheduled load.
    now_ += std::max(0.0f, unscaledDeltaSeconds);
    if (def_.mode == AdsStandInMode::Simulated) {
        for (auto& m : managers_) m->Advance(now_);
        if (overlay_.visible) {
            overlay_.elapsedSeconds += std::max(0.0f, unscaledDeltaSeconds);
            if (overlay_.elapsedSeconds >= overlay_.lengthSeconds) {
                // Close resets the overlay, manager pointer included, so the owner is copied
                // first. Complete must come before Close, as it does nothing once the overlay is
                // gone.
                AdsStandInManager* owner = overlay_.manager;
                if (overlay_.kind == AdKind::Rewarded) owner->Complete();
                owner->Close();
            }
        }
    }
    Deliver();
}

void AdsStandIn::ClickOverlay() {
    if (!overlay_.visible) return;
    overlay_.manager->Close();
}

void AdsStandIn::Queue(AdsStandInManager& manager, AdEvent event) {
    if (settings_.debugMode)
        Log::Info(std::string(Name()) + " " + AdKindName(event.kind) + " " + AdEventTypeName(event.type) +
                  (event.error.empty() ? "" : ": " + event.error));
    queue_.push_back({&manager, std::move(event)});
}

void AdsStandIn::Deliver() {
    // Handlers may show or hide ads: what they cause is queued for the next frame.
    delivering_.swap(queue_);
    for (auto& q : delivering_) {
        try {
            q.manager->events_.Invoke(q.event);
        } catch (const std::exception& e) {
            Log::Exception(e, "Ads event handler");
        }
    }
    // Clearing keeps the capacity, and leaves an empty buffer for the next swap to hand to the
    // queue.
    delivering_.clear();
}

std::string AdsStandIn::KidsRuleBroken(AdKind kind) const {
    if (overlay_.visible) return "one fullscreen ad at a time";
    // A rewarded video is bound only by the single-overlay rule; the input and start-time rules
    // apply to interstitials.
    if (kind != AdKind::Interstitial) return {};
    if (!hadInput_) return "no interstitial before the first user input";
    if (now_ < static_cast<double>(def_.firstInterstitialSeconds)) return "no interstitial within 60 s of start";
    return {};
}

void AdsStandIn::RefuseForRule(const std::string& rule) {
    ++ruleBreaks_;
    Log::Error(std::string(Name()) + " refused a show that breaks a kids' rule: " + rule);
}

bool AdsStandIn::InterstitialIntervalPassed() const {
    // The last time starts at -1e9, so the first interstitial does not wait for an interval.
    return now_ - lastInterstitial_ >= static_cast<double>(settings_.interstitialIntervalSeconds);
}

}  // namespace Engine
