#pragma once
// What a wait-then-call routine of CoroutineHandler waits for.

namespace Brenk {

struct WaitInstruction {
    enum class Kind { NextFrame, Seconds, RealSeconds, Realtime, EndOfFrame, FixedStep };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;

    // Game time: stops while the time scale is 0.
    static WaitInstruction Scaled(float s) { return {Kind::Seconds, s}; }
    // The engine's real-time wait, started anew each time it is waited on.
    static WaitInstruction Real(float s) { return {Kind::RealSeconds, s}; }
    // A WaitRealtime: real time counted from its creation, restarted after each repeat.
    static WaitInstruction Realtime(float s) { return {Kind::Realtime, s}; }
};

}  // namespace Brenk
