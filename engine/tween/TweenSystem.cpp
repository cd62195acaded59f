/*
 * Owns the tween slots and advances them once per frame from a world update hook. Update gives
 * each top-level tween its time step; Step uses up the delay, reads the start value and moves the
 * position, and Goto turns that into an eased value for Apply to write. Sequences instead move a
 * playhead over their items and drive their children through GotoChild. Killing only marks a slot
 * and bumps its generation. Compact recycles slots later, when no pass or callback is running, so
 * references to slot data stay usable across user code.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/SystemTable.h"

namespace Engine {

namespace {

constexpr std::uint8_t kAxisX = 0b001;
constexpr std::uint8_t kAxisY = 0b010;
constexpr std::uint8_t kAllAxes = 0b111;
// Whole loops of a sequence one step plays at most (tiny timelines, long real-time frames).
constexpr long long kMaxLoopsPerStep = 64;

// Takes the new value for the components set in axes and the current one for the rest. With 0b010
// only y changes, so an X tween and a Y tween can run on one object together.
Vec3 Mix(Vec3 current, Vec3 value, std::uint8_t axes) {
    return {(axes & 0b001) ? value.x : current.x, (axes & 0b010) ? value.y : current.y,
            (axes & 0b100) ? value.z : current.z};
}

}  // namespace

// ---- Life

TweenSystem::TweenSystem(World& world, std::size_t capacity) : world_(world), life_(std::make_shared<LifeToken>()) {
    slots_.reserve(capacity);
    free_.reserve(capacity);
    active_.reserve(capacity);
    dead_.reserve(capacity);
    // Each slot is its own allocation, so a TweenData reference survives slots_ growing while a
    // callback creates tweens.
    for (std::size_t i = 0; i < capacity; ++i) slots_.push_back(std::make_unique<TweenData>());
    // Filled from high to low because NewSlot takes from the back: slot 0 is handed out first.
    for (std::size_t i = capacity; i > 0; --i) free_.push_back(static_cast<std::uint32_t>(i - 1));
    hook_ = world_.AddHook(FramePhase::Update, [this] { Update(); });
}

TweenSystem::~TweenSystem() {
    // The hook captures this, so it has to go before the system does. The dead token then makes
    // every remaining handle read as inactive.
    world_.RemoveHook(hook_);
    life_->alive = false;
}

TweenSystem& TweenSystem::For(World& world) {
    if (TweenSystem* found = Find(world)) return *found;
    return Install(world, kDefaultCapacity);
}

TweenSystem& TweenSystem::Install(World& world, std::size_t capacity) {
    bool made = false;
    TweenSystem& system = world.Systems().Emplace<TweenSystem>(made, capacity);
    if (!made) Log::Error("TweenSystem: this World has one already; it keeps its capacity");
    return system;
}

TweenSystem* TweenSystem::Find(const World& world) { return world.Systems().Find<TweenSystem>(); }

// ---- Making tweens

std::uint32_t TweenSystem::NewSlot(TweenKind kind) {
    // With no free slot the pool grows by one, and the new index goes through free_ like a
    // recycled one.
    if (free_.empty()) {
        slots_.push_back(std::make_unique<TweenData>());
        free_.push_back(static_cast<std::uint32_t>(slots_.size() - 1));
        // Kills during a pass must not allocate: room for every slot.
        free_.reserve(slots_.capacity());
        active_.reserve(slots_.capacity());
        dead_.reserve(slots_.capacity());
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    TweenData& d = *slots_[index];
    // Only these two fields are set, because Compact has already put a recycled slot back to its
    // defaults, apart from its generation.
    d.alive = true;
    d.kind = kind;
    active_.push_back(index);
    return index;
}

Tween TweenSystem::HandleFor(std::uint32_t index) { return Tween(this, life_, index, slots_[index]->generation); }

// The start value is not read here but in StartTween, after the delay, so the tween begins from
// wherever the object is by then. A negative duration becomes 0, which jumps to the target on the
// first step.
Tween TweenSystem::MakeTransformTween(TweenKind kind, GameObject& object, Vec3 to, std::uint8_t axes, float duration) {
    const std::uint32_t index = NewSlot(kind);
    TweenData& d = *slots_[index];
    d.object = &object;
    d.life = object.SelfRef().Token();
    d.key = &object;
    d.to = to;
    d.axes = axes;
    d.duration = std::max(0.0f, duration);
    return HandleFor(index);
}

Tween TweenSystem::Move(GameObject& o, Vec3 to, float duration) { return MakeTransformTween(TweenKind::Move, o, to, kAllAxes, duration); }
// The zeros for y and z never reach the object, as the axis mask makes Mix keep its current
// values.
Tween TweenSystem::MoveX(GameObject& o, float to, float duration) { return MakeTransformTween(TweenKind::Move, o, {to, 0, 0}, kAxisX, duration); }
Tween TweenSystem::MoveY(GameObject& o, float to, float duration) { return MakeTransformTween(TweenKind::Move, o, {0, to, 0}, kAxisY, duration); }
Tween TweenSystem::LocalMove(GameObject& o, Vec3 to, float duration) { return MakeTransformTween(TweenKind::LocalMove, o, to, kAllAxes, duration); }
Tween TweenSystem::LocalMoveX(GameObject& o, float to, float duration) { return MakeTransformTween(TweenKind::LocalMove, o, {to, 0, 0}, kAxisX, duration); }
Tween TweenSystem::LocalMoveY(GameObject& o, float to, float duration) { return MakeTransformTween(TweenKind::LocalMove, o, {0, to, 0}, kAxisY, duration); }
Tween TweenSystem::AnchoredMove(GameObject& o, Vec2 to, float duration) { return MakeTransformTween(TweenKind::AnchoredMove, o, Vec3{to}, kAxisX | kAxisY, duration); }
Tween TweenSystem::AnchoredMoveX(GameObject& o, float to, float duration) { return MakeTransformTween(TweenKind::AnchoredMove, o, {to, 0, 0}, kAxisX, duration); }
Tween TweenSystem::AnchoredMoveY(GameObject& o, float to, float duration) { return MakeTransformTween(TweenKind::AnchoredMove, o, {0, to, 0}, kAxisY, duration); }
Tween TweenSystem::Scale(GameObject& o, Vec3 to, float duration) { return MakeTransformTween(TweenKind::Scale, o, to, kAllAxes, duration); }
// An angle travels in the x component of from and to; StartTween and Apply read it back from
// there.
Tween TweenSystem::Rotate(GameObject& o, float degrees, float duration) { return MakeTransformTween(TweenKind::Rotate, o, {degrees, 0, 0}, kAxisX, duration); }
Tween TweenSystem::LocalRotate(GameObject& o, float degrees, float duration) { return MakeTransformTween(TweenKind::LocalRotate, o, {degrees, 0, 0}, kAxisX, duration); }

Tween TweenSystem::FadeTarget(Component& owner, IAlphaTarget& target, float to, float duration) {
    const std::uint32_t index = NewSlot(TweenKind::Fade);
    TweenData& d = *slots_[index];
    d.alpha = &target;
    // The alpha interface has no life token, so the owning component's token stands guard over the
    // raw alpha pointer. The key is the component too, since that is the address KillTweensOf
    // compares.
    d.life = owner.SelfRef().Token();
    d.key = &owner;
    d.to = {to, 0, 0};
    d.duration = std::max(0.0f, duration);
    return HandleFor(index);
}

// Has no target and no key: KillTweensOf can't find it on its own, and it doesn't notice when
// something its setter uses is destroyed unless SetLink ties it to an object.
Tween TweenSystem::Value(float from, float to, float duration, std::function<void(float)> setter) {
    const std::uint32_t index = NewSlot(TweenKind::Value);
    TweenData& d = *slots_[index];
    d.from = {from, 0, 0};
    d.to = {to, 0, 0};
    d.setter = std::move(setter);
    d.duration = std::max(0.0f, duration);
    return HandleFor(index);
}

Tween TweenSystem::To(Component& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration) {
    const std::uint32_t index = NewSlot(TweenKind::Value);
    TweenData& d = *slots_[index];
    d.life = owner.SelfRef().Token();
    d.key = &owner;
    // With a getter set, StartTween replaces from with what it returns, so the value is read when
    // the tween starts rather than now.
    d.getter = std::move(getter);
    d.setter = std::move(setter);
    d.to = {to, 0, 0};
    d.duration = std::max(0.0f, duration);
    return HandleFor(index);
}

Tween TweenSystem::DelayedCall(float seconds, std::function<void()> fn) {
    const std::uint32_t index = NewSlot(TweenKind::Delay);
    TweenData& d = *slots_[index];
    d.duration = std::max(0.0f, seconds);
    d.ease = Ease::Linear;
    // The wait is the tween's duration and the call its completion, so killing it with completion
    // runs the function early, while a plain kill drops it.
    d.onComplete = std::move(fn);
    return HandleFor(index);
}

Sequence TweenSystem::CreateSequence() {
    const std::uint32_t index = NewSlot(TweenKind::Sequence);
    slots_[index]->ease = Ease::Linear;
    return Sequence(this, life_, index, slots_[index]->generation);
}

// ---- Sequences

double TweenSystem::SpanOf(const TweenData& d) const {
    // The room a child takes on a timeline. A delay of 0.5 with 3 loops of 1 second gives 3.5; an
    // endless tween counts one loop, as an infinite span could not be placed.
    return static_cast<double>(d.delay) + (d.Endless() ? static_cast<double>(d.duration) : d.FullDuration());
}

bool TweenSystem::AddToSequence(std::uint32_t sequence, double at, Tween tween, bool join) {
    TweenData* s = Resolve(sequence, slots_[sequence]->generation);
    if (s == nullptr || s->kind != TweenKind::Sequence) return false;
    if (s->started) {
        Log::Error("A sequence that already runs can't take more tweens");
        return false;
    }
    TweenData* c = tween.system_ == this ? tween.Data() : nullptr;
    if (c == nullptr) {
        Log::Error("A finished, killed or foreign tween can't join a sequence");
        return false;
    }
    // A child has exactly one driver. A started one already has a position and a start value of
    // its own, which the timeline would not know about.
    if (c->started || c->parent != kNoTween || tween.index_ == sequence) {
        Log::Error("A tween that already runs or belongs to a sequence can't join another");
        return false;
    }
    // Walks up through the enclosing sequences. If A holds B, adding A to B would give both a
    // parent, and Update, which steps only tweens without one, would never reach either.
    for (std::uint32_t p = s->parent; p != kNoTween; p = slots_[p]->parent) {
        if (p == tween.index_) {
            Log::Error("A sequence can't contain itself");
            return false;
        }
    }
    if (c->Endless()) {
        Log::Warning("An endless tween inside a sequence plays one loop");
        c->loops = 1;
    }
    c->parent = sequence;
    // The child is still listed in active_; the flag lets the next Compact take it out.
    dirty_ = true;
    const double span = SpanOf(*c);
    s->items.push_back(SequenceItem{at, tween.index_, tween.generation_, {}});
    s->lastStart = at;
    // The end only ever moves outwards. A 0.3 second tween appended at 0 and a 0.5 second one
    // joined to it leave the cursor at 0.5, so the next Append waits for the longer of the two.
    s->cursor = std::max(s->cursor, at + span);
    s->duration = std::max(s->duration, static_cast<float>(at + span));
    (void)join;
    return true;
}

// ---- Stepping

void TweenSystem::Update() {
    const Time& time = world_.GetTime();
    updating_ = true;
    const std::size_t n = active_.size();  // tweens made during the pass start next frame
    // Goes by index because callbacks may append to active_, and the list must not shrink
    // meanwhile, which updating_ ensures.
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = active_[i];
        TweenData& d = *slots_[index];
        // Children are moved by their parent's playhead; stepping them here as well would advance
        // them twice.
        if (!d.alive || d.parent != kNoTween) continue;
        if (TargetGone(d)) {
            KillSlot(index);
            continue;
        }
        if (d.pausedSelf || d.pausedByAll) continue;
        const float dt = d.unscaled ? time.unscaledDeltaTime : time.deltaTime;
        // With the time scale at 0 a scaled tween stops here, without an update callback.
        if (dt <= 0.0f) continue;
        Step(index, dt);
    }
    updating_ = false;
    MaybeCompact();
}

float TweenSystem::Step(std::uint32_t index, float dt) {
    TweenData* d = slots_[index].get();
    // Callbacks may kill this tween, which bumps the slot's generation. The comparisons below
    // notice that and stop before the tween is finished a second time.
    const std::uint32_t generation = d->generation;
    if (d->delayLeft > 0.0f) {
        d->delayLeft -= dt;
        if (d->delayLeft > 0.0f) return 0.0f;
        // Time beyond the delay is played at once: with 0.1 left and a step of 0.25, the tween
        // advances by 0.15 in this same frame.
        dt = -d->delayLeft;
        d->delayLeft = 0.0f;
    }
    if (!d->started && !StartTween(*d)) {
        KillSlot(index);
        return 0.0f;
    }
    const double previous = d->position;
    double next = previous + dt;
    // Infinite for an endless tween, so done stays false for it.
    const double full = d->FullDuration();
    const bool done = next >= full;
    const float left = done ? static_cast<float>(next - full) : 0.0f;
    if (done) next = full;
    if (d->kind == TweenKind::Sequence)
        GotoSequence(index, previous, next, true);
    else
        Goto(index, next, true);
    if (!d->alive || d->generation != generation) return left;
    // Runs before the completion, with the final value already applied.
    Call(d->onUpdate, "tween update");
    if (!d->alive || d->generation != generation) return left;
    if (done) {
        Finish(index, true);
    } else if (d->Endless() && d->duration > 0.0f) {
        // Keeps endless positions small; whole back-and-forth periods keep the yoyo's direction.
        const double period = 2.0 * d->duration;
        // With a duration of 0.5 the period is 1, so a position of 4096.25 becomes 0.25: the same
        // point of an even leg.
        if (d->position >= period * 4096.0) d->position = std::fmod(d->position, period);
    }
    return left;
}

void TweenSystem::Goto(std::uint32_t index, double position, bool /*callbacks*/) {
    TweenData& d = *slots_[index];
    d.position = position;
    if (d.kind == TweenKind::Delay) return;
    // A tween without length shows its end value at once; dividing by its duration would not work.
    float t = 1.0f;
    if (d.duration > 0.0f) {
        // With a duration of 2 and 3 loops, position 5 is leg 2 at local 1, so t is 0.5. Position
        // 6 would be the start of a fourth leg, so it is pulled back to the end of leg 2 and t
        // becomes 1.
        double legs = std::floor(position / d.duration);
        double local = position - legs * d.duration;
        if (!d.Endless() && legs >= d.loops) {
            legs = d.loops - 1;
            local = d.duration;
        }
        t = static_cast<float>(local / d.duration);
        // Odd legs of a yoyo run backwards, so an even number of loops ends at the start value.
        if (d.loopType == LoopType::Yoyo && static_cast<long long>(legs) % 2 == 1) t = 1.0f - t;
    }
    Apply(d, t);
}

void TweenSystem::GotoSequence(std::uint32_t index, double from, double to, bool callbacks) {
    TweenData* d = slots_[index].get();
    const std::uint32_t generation = d->generation;
    d->position = to;
    const double length = d->duration;
    if (length <= 0.0) {
        // An instant timeline: everything on it happens at once.
        MoveSequenceHead(index, 0.0, 0.0, callbacks, true);
        return;
    }
    // Splits a position into loop number and time within that loop. The exact end belongs to the
    // last loop: length 2 with 2 loops puts position 4 in leg 1 at local 2.
    const auto split = [&](double pos, long long& leg, double& local) {
        double legs = std::floor(pos / length);
        local = pos - legs * length;
        if (!d->Endless() && legs >= d->loops) {
            legs = d->loops - 1;
            local = length;
        }
        leg = static_cast<long long>(legs);
    };
    const auto forward = [&](long long leg) { return d->loopType == LoopType::Restart || leg % 2 == 0; };
    // Converts time within a leg to a place on the timeline. On a backward leg of a timeline 3
    // long, local 1 is place 2.
    const auto head = [&](long long leg, double local) { return forward(leg) ? local : length - local; };
    long long fromLeg = 0;
    long long toLeg = 0;
    double fromLocal = 0.0;
    double toLocal = 0.0;
    split(from, fromLeg, fromLocal);
    split(to, toLeg, toLocal);
    // The first move off the start also fires what sits at time 0, once: a step of 0 (a delay
    // used up exactly, a parent reaching this child exactly) must not fire it again next frame.
    // A rewind without callbacks (a restarting parent) arms it again.
    const bool first = from == 0.0 && !d->startFired;
    if (callbacks)
        d->startFired = true;
    else if (to <= 0.0)
        d->startFired = false;
    if (fromLeg == toLeg) {
        MoveSequenceHead(index, head(fromLeg, fromLocal), head(toLeg, toLocal), callbacks, first);
        return;
    }
    // The step crosses a loop boundary, so the leg it began in is played to its end first.
    MoveSequenceHead(index, head(fromLeg, fromLocal), forward(fromLeg) ? length : 0.0, callbacks, first);
    const bool restart = d->loopType == LoopType::Restart;
    // Whole loops a long frame jumps over still play their callbacks and completions; past a
    // bound the extra ones are skipped in pairs, so a yoyo keeps its direction.
    long long leg = fromLeg + 1;
    const long long skipped = toLeg - leg - kMaxLoopsPerStep;
    // From leg 0 to leg 101, leg is 1 and skipped is 36, so the loop resumes at leg 37. Rounding
    // up to an even number keeps the parity of the legs.
    if (skipped > 0) leg += (skipped + 1) / 2 * 2;
    for (; leg <= toLeg; ++leg) {
        if (!d->alive || d->generation != generation) return;
        if (restart) MoveSequenceHead(index, length, 0.0, false, false);  // rewind: children back to their start
        if (!d->alive || d->generation != generation) return;
        const double end = leg == toLeg ? head(toLeg, toLocal) : (forward(leg) ? length : 0.0);
        // A restarted pass includes its starting point, so items at time 0 fire in every loop. A
        // yoyo's turning point does not, since the leg before has just fired what sits there.
        MoveSequenceHead(index, forward(leg) ? 0.0 : length, end, callbacks, restart);
    }
}

// Moves the playhead from a to b, firing callbacks and moving children on the way. Items are
// visited in the order they were added, or in reverse when going back, so that children sharing a
// target are undone last to first.
void TweenSystem::MoveSequenceHead(std::uint32_t index, double a, double b, bool callbacks, bool inclusive) {
    TweenData* d = slots_[index].get();
    const std::uint32_t generation = d->generation;
    const bool forward = b >= a;
    const std::size_t n = d->items.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (!d->alive || d->generation != generation) return;
        const SequenceItem& item = d->items[forward ? k : n - 1 - k];
        if (item.child == kNoTween) {
            if (!callbacks) continue;
            // The start is left out and the end included, so steps 0.9 to 1.0 and 1.0 to 1.1 fire
            // a callback at 1.0 once. The inclusive flag adds the starting point for the first
            // move or a restarted loop.
            const bool crossed = forward ? ((item.at > a || (inclusive && item.at == a)) && item.at <= b)
                                         : ((item.at < a || (inclusive && item.at == a)) && item.at >= b);
            if (crossed) Call(item.callback, "sequence callback");
            continue;
        }
        TweenData* c = Resolve(item.child, item.generation);
        // A child killed on its own leaves its item behind; the gap in the timeline stays.
        if (c == nullptr) continue;
        const double span = SpanOf(*c);
        // Playhead times become times within the child, delay included. For a child at 2 with span
        // 1, moving from 1.5 to 2.25 gives 0 and 0.25.
        const double la = std::clamp(a - item.at, 0.0, span);
        const double lb = std::clamp(b - item.at, 0.0, span);
        const bool changed = la != lb;
        // Three cases matter although the child's own time stands still. The playhead landing
        // exactly on its start must still read the start value; a child of zero length must still
        // complete; and going back over it must arm it again.
        const bool firstReach = forward && !c->started && b >= item.at + c->delay;
        const bool instantEnd = forward && !c->completed && lb >= span && b >= item.at;
        const bool instantRewind = !forward && c->completed && b <= item.at;
        if (!changed && !firstReach && !instantEnd && !instantRewind) continue;
        GotoChild(item.child, lb, callbacks, forward);
    }
}

void TweenSystem::GotoChild(std::uint32_t child, double local, bool callbacks, bool forward) {
    TweenData* c = slots_[child].get();
    const std::uint32_t generation = c->generation;
    if (TargetGone(*c)) return;  // never touch a destroyed target; the sequence goes on
    const double p = local - c->delay;
    // The playhead is back inside the child's delay, so a started child returns to its start
    // value, silently.
    if (p < 0.0) {
        if (c->started) {
            if (c->kind == TweenKind::Sequence)
                GotoSequence(child, c->position, 0.0, false);
            else
                Goto(child, 0.0, false);
        }
        c->completed = false;
        return;
    }
    // Happens once in the child's life: started stays set, so later loops reuse the first start
    // value instead of reading one the tween itself has changed.
    if (!c->started && !StartTween(*c)) return;
    if (c->kind == TweenKind::Sequence)
        GotoSequence(child, c->position, p, callbacks);
    else
        Goto(child, p, callbacks);
    if (!c->alive || c->generation != generation) return;
    if (callbacks) Call(c->onUpdate, "tween update");
    if (!c->alive || c->generation != generation) return;
    const bool atEnd = p >= c->FullDuration();
    if (forward) {
        if (atEnd && !c->completed) {
            // A child at its end is only marked, not killed, because another loop may play it
            // again. The mark keeps its completion to one call per pass.
            c->completed = true;
            if (callbacks) Call(c->onComplete, "tween completion");
        }
    } else if (!atEnd || local <= 0.0) {
        c->completed = false;
    }
}

bool TweenSystem::StartTween(TweenData& d) {
    if (TargetGone(d)) return false;
    // Set before the getter runs, so the getter can no longer add this tween to a sequence.
    d.started = true;
    d.delayLeft = 0.0f;
    switch (d.kind) {
        case TweenKind::Move: d.from = d.object->GetTransform().Position(); break;
        case TweenKind::LocalMove: d.from = d.object->GetTransform().LocalPosition(); break;
        case TweenKind::AnchoredMove: d.from = Vec3{d.object->GetTransform().AnchoredPosition()}; break;
        case TweenKind::Scale: d.from = d.object->GetTransform().LocalScale(); break;
        case TweenKind::Rotate: d.from = {d.object->GetTransform().Rotation(), 0, 0}; break;
        case TweenKind::LocalRotate: d.from = {d.object->GetTransform().LocalRotation(), 0, 0}; break;
        case TweenKind::Fade: d.from = {d.alpha->Alpha(), 0, 0}; break;
        case TweenKind::Value:
            if (d.getter) {
                // The raised depth holds back Compact while user code runs, so d can't be reset if
                // that code kills tweens.
                ++callDepth_;
                try {
                    d.from = {d.getter(), 0, 0};
                } catch (const std::exception& ex) {
                    Log::Exception(ex, "tween value getter");  // starts from its default
                }
                --callDepth_;
            }
            break;
        case TweenKind::Delay:
        case TweenKind::Sequence: break;
    }
    return true;
}

bool TweenSystem::Apply(TweenData& d, float t) {
    if (TargetGone(d)) return false;
    const float e = d.curve.Empty() ? EaseValue(d.ease, t) : d.curve.Evaluate(t);
    // The factor is not clamped: an ease that returns 1.1 takes a tween from 0 to 10 up to 11.
    const Vec3 v = d.from + (d.to - d.from) * e;
    switch (d.kind) {
        case TweenKind::Move: {
            Transform& tr = d.object->GetTransform();
            // The position is read again on each step, so axes this tween doesn't drive keep what
            // others have written.
            tr.SetPosition(Mix(tr.Position(), v, d.axes));
            break;
        }
        case TweenKind::LocalMove: {
            Transform& tr = d.object->GetTransform();
            tr.SetLocalPosition(Mix(tr.LocalPosition(), v, d.axes));
            break;
        }
        case TweenKind::AnchoredMove: {
            Transform& tr = d.object->GetTransform();
            tr.SetAnchoredPosition(Mix(Vec3{tr.AnchoredPosition()}, v, d.axes).xy());
            break;
        }
        case TweenKind::Scale: d.object->GetTransform().SetLocalScale(v); break;
        case TweenKind::Rotate: d.object->GetTransform().SetRotation(v.x); break;
        case TweenKind::LocalRotate: d.object->GetTransform().SetLocalRotation(v.x); break;
        case TweenKind::Fade: d.alpha->SetAlpha(v.x); break;
        case TweenKind::Value:
            if (d.setter) {
                ++callDepth_;
                try {
                    d.setter(v.x);
                } catch (const std::exception& ex) {
                    Log::Exception(ex, "tween value setter");
                }
                --callDepth_;
            }
            break;
        case TweenKind::Delay:
        case TweenKind::Sequence: break;
    }
    return true;
}

bool TweenSystem::TargetGone(const TweenData& d) const {
    // An empty token means there is nothing to watch and never counts as gone.
    return (d.life && !d.life->alive) || (d.link && !d.link->alive);
}

// ---- Ending

void TweenSystem::Finish(std::uint32_t index, bool callComplete) {
    TweenData& d = *slots_[index];
    // Dead before the callback: a completion may start a new tween on the same target.
    KillSlot(index);
    // The callback can still be read here: KillSlot leaves the slot's fields alone until Compact,
    // and Call holds Compact back while it runs.
    if (callComplete) Call(d.onComplete, "tween completion");
}

void TweenSystem::CompleteNow(std::uint32_t index) {
    TweenData* d = slots_[index].get();
    const std::uint32_t generation = d->generation;
    // A tween completed before its first step still reads its start value, since a yoyo may end on
    // it. StartTween also drops the remaining delay.
    if (!d->started && !StartTween(*d)) {
        KillSlot(index);
        return;
    }
    // An endless one ends its current loop: it becomes finite with that loop as its last, so the
    // end shows the loop's end value (a yoyo's backward leg ends at the start) and no next loop begins.
    if (d->Endless() && d->duration > 0.0f)
        d->loops = static_cast<int>(std::floor(d->position / d->duration)) + 1;
    // An endless tween at position 5 with a duration of 2 has just been given 3 loops, so it ends
    // at 6. One without length is still endless here and has no end to go to, hence 0.
    const double end = d->Endless() ? 0.0 : d->FullDuration();
    if (d->kind == TweenKind::Sequence)
        GotoSequence(index, d->position, end, true);
    else
        Goto(index, end, true);
    // Callbacks fired on the way to the end may have killed it already; its completion must not
    // follow then.
    if (!d->alive || d->generation != generation) return;
    Finish(index, true);
}

void TweenSystem::KillSlot(std::uint32_t index) {
    TweenData& d = *slots_[index];
    // Makes a second kill harmless: an index listed twice in dead_ would be freed twice and could
    // serve two tweens.
    if (!d.alive) return;
    d.alive = false;
    // Handles and sequence items holding the old number stop resolving from here on, long before
    // the slot is reused.
    ++d.generation;
    dead_.push_back(index);
    dirty_ = true;
    if (d.kind == TweenKind::Sequence) {
        // Children have no other driver, so they go with their sequence, without their
        // completions.
        for (const SequenceItem& item : d.items)
            if (item.child != kNoTween && Resolve(item.child, item.generation) != nullptr) KillSlot(item.child);
    }
}

void TweenSystem::MaybeCompact() {
    // Update and KillByKey walk active_ by index, and callbacks run from within slot data.
    // Compacting under either would skip entries or wipe a function while it runs.
    if (!updating_ && callDepth_ == 0 && dirty_) Compact();
}

void TweenSystem::Compact() {
    // Adopted children leave the list too; from then on they are reached through their sequence.
    std::erase_if(active_, [this](std::uint32_t i) {
        const TweenData& d = *slots_[i];
        return !d.alive || d.parent != kNoTween;
    });
    for (const std::uint32_t index : dead_) {
        TweenData& d = *slots_[index];
        if (d.alive) continue;
        const std::uint32_t generation = d.generation;
        // The emptied vector goes back into the slot, so its memory serves the next sequence
        // there. The reset in between releases callbacks and life tokens.
        std::vector<SequenceItem> items = std::move(d.items);
        items.clear();
        d = TweenData{};
        // The generation must survive the reset: starting over at 1 would make old handles match
        // the slot's next tween.
        d.generation = generation;
        d.items = std::move(items);
        free_.push_back(index);
    }
    dead_.clear();
    dirty_ = false;
}

void TweenSystem::Call(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    // Both handlers log and fall through, so an exception neither stops the other tweens nor
    // leaves the depth raised.
    ++callDepth_;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e, what);
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + what);
    }
    --callDepth_;
}

// ---- Many at once

bool TweenSystem::Contains(std::uint32_t index, const void* key) const {
    const TweenData& d = *slots_[index];
    if (d.key == key) return true;
    if (d.kind != TweenKind::Sequence) return false;
    // A sequence matches if a living child at any depth does, so killing by target takes the whole
    // sequence, other targets' children included.
    for (const SequenceItem& item : d.items)
        if (item.child != kNoTween && Resolve(item.child, item.generation) != nullptr && Contains(item.child, key))
            return true;
    return false;
}

int TweenSystem::KillByKey(const void* key, bool complete) {
    int count = 0;
    ++callDepth_;  // completions may kill or make tweens; keep `active_` still until done
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = active_[i];
        const TweenData& d = *slots_[index];
        // Children are neither matched nor counted by themselves; a sequence with five tweens adds
        // one to the count.
        if (!d.alive || d.parent != kNoTween) continue;
        // A null key stands for everything, which is how KillAll gets here.
        if (key != nullptr && !Contains(index, key)) continue;
        ++count;
        if (complete)
            CompleteNow(index);
        else
            KillSlot(index);
    }
    --callDepth_;
    MaybeCompact();
    return count;
}

int TweenSystem::KillTweensOf(const GameObject& target, bool complete) { return KillByKey(&target, complete); }
int TweenSystem::KillTweensOf(const Component& target, bool complete) { return KillByKey(&target, complete); }
int TweenSystem::KillAll(bool complete) { return KillByKey(nullptr, complete); }

bool TweenSystem::TweeningKey(const void* key) const {
    for (const std::uint32_t index : active_) {
        const TweenData& d = *slots_[index];
        // A tween whose target died stays alive until the next Update kills it, so that is tested
        // here as well.
        if (d.alive && d.parent == kNoTween && !TargetGone(d) && Contains(index, key)) return true;
    }
    return false;
}

bool TweenSystem::IsTweening(const GameObject& target) const { return TweeningKey(&target); }
bool TweenSystem::IsTweening(const Component& target) const { return TweeningKey(&target); }

void TweenSystem::PauseAll() {
    for (const std::uint32_t index : active_) {
        TweenData& d = *slots_[index];
        // Tweens already paused by themselves are not marked. PlayAll clears only this mark and so
        // leaves them paused.
        if (d.alive && d.parent == kNoTween && !d.pausedSelf) d.pausedByAll = true;
    }
}

void TweenSystem::PlayAll() {
    for (const std::uint32_t index : active_) slots_[index]->pausedByAll = false;
}

int TweenSystem::PausedTweens(std::vector<Tween>& out) const {
    int count = 0;
    for (const std::uint32_t index : active_) {
        const TweenData& d = *slots_[index];
        if (d.alive && d.parent == kNoTween && (d.pausedSelf || d.pausedByAll)) {
            // Appends without clearing out, so entries from earlier calls stay. The cast is needed
            // because a handle keeps a mutable pointer to the system.
            out.push_back(const_cast<TweenSystem*>(this)->HandleFor(index));
            ++count;
        }
    }
    return count;
}

std::size_t TweenSystem::ActiveCount() const {
    std::size_t count = 0;
    for (const std::uint32_t index : active_) {
        const TweenData& d = *slots_[index];
        // The list may hold dead tweens and adopted children until the next Compact, so its size
        // alone would be too high.
        count += (d.alive && d.parent == kNoTween) ? 1 : 0;
    }
    return count;
}

std::size_t TweenSystem::PlayingCount() const {
    std::size_t count = 0;
    for (const std::uint32_t index : active_) {
        const TweenData& d = *slots_[index];
        count += (d.alive && d.parent == kNoTween && !d.pausedSelf && !d.pausedByAll) ? 1 : 0;
    }
    return count;
}

TweenData* TweenSystem::Resolve(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    TweenData* d = slots_[index].get();
    // A handle made at generation 1 fails after a kill raises the slot to 2, even once a new tween
    // lives there. Testing alive as well rejects a slot that is waiting in the free list.
    return (d->alive && d->generation == generation) ? d : nullptr;
}

}  // namespace Engine
