/*
 * Works through the scene loader's queue of loadables and turns their progress into one moving bar
 * value. Run() looks for the first unfinished entry, gives it to HandleLoadable(), and searches
 * again from the front when that returns, so entries added or removed during a wait are noticed.
 * HandleLoadable() steps the entry's routines and feeds UpdateLoadPercent() before a real wait and
 * HandleMessage() after it. When nothing is left to load, Run() hides the message and clears the
 * queue.
 */
#include "framework/scenes/LoadResources.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "framework/scenes/RoutineStack.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"
#include "framework/views/ServiceMessage.h"

namespace Brenk {
namespace {

using Loader = SceneManagement::SceneLoaderBase;

Language SystemLanguage() {
    // Without a World there is no system language to read, so English is used.
    if (!StaticState::HasWorld()) return Language::English;
    return StaticState::World().GetApplication().Info().systemLanguage == LanguageName(Language::Russian)
               ? Language::Russian
               : Language::English;
}

Language (*g_language)() = &SystemLanguage;
const bool g_registered = (StaticState::OnReset(&LoadResources::ResetStatic), true);

}  // namespace

LoadResources::LoadResources() {
    (void)g_registered;
    Loader::LogMessage("Load resources for scene count: " + std::to_string(Loader::QueuedLoadables().size()));
}

void LoadResources::SetLanguageSource(Language (*current_language)()) {
    g_language = current_language != nullptr ? current_language : &SystemLanguage;
}

std::string LoadResources::loading_message() {
    return g_language() == Language::Russian ? kLoadingMessageRu : kLoadingMessage;
}

Engine::Routine LoadResources::Run() {
    // Lives in this routine's frame, so HandleLoadable(), a member routine, can use it across
    // waits.
    LoadResources self;
    for (;;) {
        if (!self.continueLoad_) {
            if (self.shown_) self.HideMessage();
            Loader::ClearLoadables();
            Loader::LogMessage("Load resources for scene done!");
            co_return;
        }
        ILoadable* next = nullptr;
        std::size_t position = 0;
        for (ILoadable* entry : Loader::QueuedLoadables()) {
            self.continueLoad_ = false;
            if (entry != nullptr && !entry->isDone()) {
                self.continueLoad_ = true;
                next = entry;
                break;
            }
            ++position;
        }
        if (next == nullptr) {
            // Nothing is waiting: one frame passes, then the branch at the top clears the queue
            // and ends without another search.
            self.continueLoad_ = false;
            co_await Engine::NextFrame{};
            continue;
        }
        self.count_ = static_cast<float>(Loader::QueuedLoadables().size());
        // With 4 queued and the third the first unfinished one, position is 2 and the bar's base
        // is 0.5. The count cannot be zero, since next came from the queue.
        self.done_percent_ = static_cast<float>(position) / self.count_;
        co_await self.HandleLoadable(next);
        // Still waiting after its routine ended (it was given up): not run again.
        if (Loader::IsQueued(next) && !next->isDone()) {
            Loader::LogMessage("Loadable " + next->identifier() + " ended without finishing; given up.", true);
            // Marks it done; otherwise the next search would pick it again and the loop would not
            // end.
            next->Dispose();
        }
    }
}

Engine::Routine LoadResources::HandleLoadable(ILoadable* loadable) {
    Loader::LogMessage("Load resources for scene: " + loadable->identifier());
    RoutineStack stack(loadable->GetEnumerator());
    // No routine to run: waits once for the frame's end and leaves the bar where it is.
    if (stack.Empty()) {
        co_await Engine::EndOfFrame{};
        co_return;
    }
    const std::string prefix = Loader::LogTag() + "Loadable";
    while (!stack.Empty()) {
        const RoutineStack::Step step = stack.Advance(prefix);
        if (step != RoutineStack::Step::Waiting) continue;  // nested or ended: no frame passes
        // Once per real wait, so the bar moves by one frame's time per frame.
        UpdateLoadPercent(loadable->progress());
        co_await Engine::ReplayWait{stack.Wait()};
        // Removed (or destroyed) meanwhile: its routines are dropped unresumed.
        if (!Loader::IsQueued(loadable)) co_return;
        HandleMessage(loadable->GetProgressBytesString());
    }
    UpdateLoadPercent(loadable->progress());
    co_await Engine::EndOfFrame{};
}

void LoadResources::UpdateLoadPercent(float progress) {
    const float target = done_percent_ + progress / count_;
    const float step = StaticState::World().GetTime().deltaTime;
    // Snapping within one step keeps the bar from swinging around its target. Base 0.5, progress
    // 0.4 and 4 queued give a target of 0.6; from 0.3, a frame of 0.02 s moves the bar to 0.32.
    if (std::fabs(target - load_percent_) <= step)
        load_percent_ = target;
    else
        load_percent_ += target > load_percent_ ? step : -step;
    Loader::ChangeLoadProgress(load_percent_);
}

void LoadResources::HandleMessage(const std::string& progressBytes) {
    if (!progressBytes.empty()) {
        const std::string line = loading_message();
        if (!shown_) {
            if (ServiceMessage* message = ServiceMessage::Show(line)) {
                message->SetPosition(Engine::TextAnchor::LowerCenter).SetAlligment(Engine::TextAnchor::UpperRight);
            }
            // Set even when Show() gave null, so showing is not tried again until HideMessage()
            // runs.
            shown_ = true;
        }
        if (ServiceMessage* message = ServiceMessage::Agent()) message->SetMessage(progressBytes + line);
        return;
    }
    if (shown_) HideMessage();
}

void LoadResources::HideMessage() {
    shown_ = false;
    ServiceMessage::Hide(0.0f);
}

void LoadResources::ResetStatic() { g_language = &SystemLanguage; }

}  // namespace Brenk
