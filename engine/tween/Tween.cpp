/*
 * Turns calls on a handle into changes of the slot that a TweenSystem owns. A call resolves index
 * and generation to the slot's data first and does nothing when that fails, with a warning if it
 * was an option. Options are written straight into that data, where the system reads them on its
 * next step. Child tweens go through the system's AddToSequence, while callbacks and intervals
 * extend the timeline here.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

// ---- Tween

TweenData* Tween::Data() const {
    // The shared token outlives the system, whose destructor marks it dead, so it has to be tested
    // before system_ is dereferenced.
    if (system_ == nullptr || !systemLife_ || !systemLife_->alive) return nullptr;
    return system_->Resolve(index_, generation_);
}

TweenData* Tween::DataForOption(const char* option) const {
    TweenData* d = Data();
    if (d == nullptr) Log::Warning(std::string("Tween option on a finished or killed tween: ") + option);
    return d;
}

bool Tween::IsActive() const { return Data() != nullptr; }

bool Tween::IsPlaying() const {
    const TweenData* d = Data();
    return d != nullptr && !d->pausedSelf && !d->pausedByAll;
}

float Tween::Duration() const {
    const TweenData* d = Data();
    return d != nullptr ? d->duration : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* d = DataForOption("SetEase")) {
        d->ease = ease;
        // A curve with keys wins over the named ease when values are applied, so an old one must
        // go.
        d->curve.keys.clear();
    }
    return *this;
}

Tween& Tween::SetEase(const EaseCurve& curve) {
    if (TweenData* d = DataForOption("SetEase")) d->curve = curve;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenData* d = DataForOption("SetLoops")) {
        d->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenData* d = DataForOption("SetDelay")) {
        d->delay = std::max(0.0f, seconds);
        // Step counts delayLeft down, not delay. Once the tween has started, a new delay no longer
        // holds it back.
        if (!d->started) d->delayLeft = d->delay;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (TweenData* d = DataForOption("SetUnscaledTime")) d->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLink(GameObject& object) {
    // Keeps the object's life token rather than a pointer, so the test for its end never touches
    // the object.
    if (TweenData* d = DataForOption("SetLink")) d->link = object.SelfRef().Token();
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenData* d = DataForOption("OnComplete")) d->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenData* d = DataForOption("OnUpdate")) d->onUpdate = std::move(fn);
    return *this;
}

void Tween::Pause() {
    if (TweenData* d = Data()) d->pausedSelf = true;
}

void Tween::Play() {
    if (TweenData* d = Data()) {
        d->pausedSelf = false;
        d->pausedByAll = false;
    }
}

void Tween::Kill(bool complete) {
    if (Data() == nullptr) return;  // killing a finished tween is the usual "kill if any"
    if (complete)
        system_->CompleteNow(index_);
    else
        system_->KillSlot(index_);
    // Does nothing during a frame pass or a callback; the slot is then recycled later.
    system_->MaybeCompact();
}

// ---- Sequence

Sequence& Sequence::Append(Tween tween) {
    if (TweenData* d = DataForOption("Append")) system_->AddToSequence(index_, d->cursor, tween, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    // Only adding a tween moves lastStart, so a Join after an interval or a callback still lines
    // up with the last tween. Before the first tween it is 0.
    if (TweenData* d = DataForOption("Join")) system_->AddToSequence(index_, d->lastStart, tween, true);
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    if (DataForOption("Insert") != nullptr) system_->AddToSequence(index_, std::max(0.0f, seconds), tween, false);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // The cursor stays where it is, so a following Append starts at the moment the callback fires.
    if (TweenData* d = DataForOption("AppendCallback")) return InsertCallback(static_cast<float>(d->cursor), std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
    TweenData* d = DataForOption("InsertCallback");
    if (d == nullptr) return *this;
    if (d->started) {
        Log::Error("A sequence that already runs can't take more callbacks");
        return *this;
    }
    const double at = std::max(0.0f, seconds);
    d->items.push_back(SequenceItem{at, kNoTween, 0, std::move(fn)});
    // A callback placed past the end lengthens the pass; otherwise the playhead would never reach
    // it.
    d->duration = std::max(d->duration, static_cast<float>(at));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenData* d = DataForOption("AppendInterval");
    if (d == nullptr) return *this;
    if (d->started) {
        Log::Error("A sequence that already runs can't take more intervals");
        return *this;
    }
    d->cursor += std::max(0.0f, seconds);
    // Growing the duration too makes a trailing interval count as a pause before the next loop or
    // the completion.
    d->duration = std::max(d->duration, static_cast<float>(d->cursor));
    return *this;
}

}  // namespace Engine
