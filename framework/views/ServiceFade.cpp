/*
 * Drives the alpha of a CanvasGroup over the screen and tells receivers when it starts to darken
 * and when it is clear. FadeScreen first ends a running job, then either sets the alpha at once or
 * gives a FadeJob to a coroutine that reports back through OnJobDone. Overlay() checks for the
 * template and a live group before handing out the agent. The running job and the receiver list
 * are static, shared by all calls until ResetStatic.
 */
#include "framework/views/ServiceFade.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/Utils.h"
#include "framework/views/FadeJob.h"

namespace Brenk {
namespace {

const bool g_registered = (StaticState::OnReset(&ServiceFade::ResetStatic), true);

// Exact comparison: only all four channels at zero mean "use the template's colour". A transparent
// colour with a non-zero channel is applied as given.
bool IsClear(Engine::Color c) { return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 0.0f; }

}  // namespace

void ServiceFade::AgentAwake() {
    Engine::GameObject& self = GetGameObject();
    // Held as references, so the loading calls can skip a child that has been destroyed since.
    for (std::size_t i = 0; i < self.ChildCount(); ++i) children_.push_back(self.Child(i)->SelfRef());
    if (auto* group = self.GetComponent<Engine::CanvasGroup>()) group_ = group->SelfRef<Engine::CanvasGroup>();
    else group_ = self.AddComponent<Engine::CanvasGroup>().SelfRef<Engine::CanvasGroup>();
    if (auto* background = self.GetComponent<Engine::Graphic>()) {
        background_ = background->SelfRef<Engine::Graphic>();
        // Kept because later fades overwrite the background's colour, and a fade without a colour
        // of its own must bring this one back.
        defaultColor_ = background->GetColor();
    }
    self.SetActive(false);
}

ServiceFade* ServiceFade::Overlay() {
    (void)g_registered;
    if (!CheckUIAgent(kTemplate, true)) return nullptr;
    ServiceFade* agent = Agent();
    // Callers dereference group_ without a further check, so an agent whose group is gone counts
    // as no overlay.
    return agent != nullptr && agent->group_.Alive() ? agent : nullptr;
}

Engine::RoutineHandle ServiceFade::FadeScreen(float target_alpha, float duration, Action callback,
                                              Engine::Color background_color) {
    ServiceFade* overlay = Overlay();
    if (overlay == nullptr) {
        // The duration is ignored here and the callback runs at once. A target of 0.95 tells no
        // one, though with an overlay it would count as dark; 0.05 counts as visible.
        if (target_alpha > kDarkThresholdWithoutOverlay) TellDark();
        else if (target_alpha < kClearThresholdWithoutOverlay) TellVisible();
        if (callback) callback();
        return {};
    }
    // The interrupted fade's callback runs before the new fade touches colour, activity or alpha.
    FinishJob();
    if (Engine::Graphic* background = overlay->background_.Get())
        background->SetColor(IsClear(background_color) ? overlay->defaultColor_ : background_color);
    // Receivers hear of the dark before the overlay is switched on and before its alpha moves.
    if (target_alpha > kDarkThreshold) {
        TellDark();
        overlay->GetGameObject().SetActive(true);
    }
    Engine::CanvasGroup& group = *overlay->group_.Get();
    if (duration > 0.0f) {
        auto job = std::make_shared<FadeJob>(group, target_alpha, duration, std::move(callback));
        // Stored before Start, so that OnJobDone can clear it even when the first step ends the
        // fade; the comparison after Start relies on that.
        fadeJob_ = job;
        const Engine::RoutineHandle handle = CoroutineHandler::Start(FadeJob::Run(job, &ServiceFade::OnJobDone));
        // A job that ended in its first step has no routine left to hand out.
        if (fadeJob_ != job) return {};
        // FinishJob needs this handle to stop the routine.
        job->job = handle;
        return handle;
    }
    group.SetAlpha(target_alpha);
    if (target_alpha < kClearThreshold) {
        overlay->GetGameObject().SetActive(false);
        TellVisible();
    }
    if (callback) callback();
    return {};
}

void ServiceFade::OnJobDone(FadeJob& job) {
    // The job is cleared before receivers and the callback run, so a fade started by them does not
    // find this one to interrupt. The comparison keeps a newer job in place.
    if (fadeJob_.get() == &job) fadeJob_.reset();
    if (job.Alpha() < kClearThreshold) {
        if (ServiceFade* agent = Agent()) agent->GetGameObject().SetActive(false);
        TellVisible();
    }
    job.CallBack();
}

void ServiceFade::FinishJob() {
    if (!fadeJob_) return;
    Engine::Log::Warning("ServieFade ► The current dimming operation is interrupted to start a new one.");
    // Moved to a local first: the job stays alive through its callback, and a fade started by that
    // callback sees none running.
    const std::shared_ptr<FadeJob> job = std::move(fadeJob_);
    fadeJob_.reset();
    CoroutineHandler::Stop(job->job);
    // A throwing callback is logged, so the fade or SetAlpha that caused the interruption still
    // goes ahead.
    try {
        job->CallBack();
    } catch (...) {
        Utils::LogCurrentException("Service Fade Callback");
    }
}

void ServiceFade::SetAlpha(float target_alpha) {
    ServiceFade* overlay = Overlay();
    if (overlay == nullptr) return;
    FinishJob();
    overlay->group_->SetAlpha(target_alpha);
}

Engine::RoutineHandle ServiceFade::SceneTransition(bool open, Action callback, float fade_time) {
    // Opening targets 0, which ends with the overlay off and receivers told it is visible; closing
    // targets 1, which tells them of the dark at the start.
    return FadeScreen(open ? 0.0f : 1.0f, fade_time, std::move(callback));
}

void ServiceFade::ShowLoadingUI() {
    if (ServiceFade* agent = Agent())
        for (auto& child : agent->children_)
            if (Engine::GameObject* o = child.Get()) o->SetActive(true);
}

void ServiceFade::HideLoadingUI() {
    if (ServiceFade* agent = Agent())
        for (auto& child : agent->children_)
            if (Engine::GameObject* o = child.Get()) o->SetActive(false);
}

float ServiceFade::CurrentAlpha() {
    ServiceFade* agent = Agent();
    return agent != nullptr && agent->group_.Alive() ? agent->group_->Alpha() : 0.0f;
}

bool ServiceFade::IsFading() { return fadeJob_ != nullptr; }

void ServiceFade::AddReceiver(IFadeCallbackReceiver* receiver) {
    if (receiver == nullptr || std::find(receivers_.begin(), receivers_.end(), receiver) != receivers_.end()) return;
    receivers_.push_back(receiver);
}

void ServiceFade::RemoveReceiver(IFadeCallbackReceiver* receiver) {
    auto it = std::find(receivers_.begin(), receivers_.end(), receiver);
    if (it != receivers_.end()) receivers_.erase(it);
}

void ServiceFade::TellDark() { Tell(&IFadeCallbackReceiver::OnScreenBeganToGetDark); }
void ServiceFade::TellVisible() { Tell(&IFadeCallbackReceiver::OnScreenBecameFullyVisible); }

void ServiceFade::Tell(void (IFadeCallbackReceiver::*call)()) {
    // A copy, so a receiver may add or remove receivers; one removed meanwhile is not called.
    const std::vector<IFadeCallbackReceiver*> snapshot = receivers_;
    for (IFadeCallbackReceiver* r : snapshot) {
        if (std::find(receivers_.begin(), receivers_.end(), r) == receivers_.end()) continue;
        // Caught for each receiver, so one that throws does not keep the rest from hearing the
        // event.
        try {
            (r->*call)();
        } catch (...) {
            Utils::LogCurrentException("ServiceFade");
        }
    }
}

void ServiceFade::ResetStatic() {
    receivers_.clear();
    // Unlike FinishJob, this neither stops the routine nor calls the callback.
    fadeJob_.reset();
}

}  // namespace Brenk
