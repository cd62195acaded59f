#pragma once
// A queue of actions run once per frame, in the agent's Update, on the main
// thread. Add, AddOneTimeCall and Contains may be called from any thread: they
// take the queue's lock only to append. The frame's run takes it only to move
// the queue into a buffer, then runs the buffer outside the lock, so an action
// may queue more; those run in the next frame. Nothing allocates per frame.
//
// The agent is made on the main thread only: a queue operation from another
// thread before the agent exists logs that failure, and its action runs once a
// main-thread call has made the agent.

#include "framework/services/AgentObject.h"
#include "framework/services/Delegate.h"

namespace Brenk {

class NextFrameCall final : public AgentObject<NextFrameCall> {
public:
    // Queues an action for the next run; a null action is the error "NextFrameCall Add empty Action".
    static void Add(const Action& action);
    // Queues the action unless an equal one (Delegate identity) is already queued.
    static void AddOneTimeCall(const Action& action);
    static bool Contains(const Action& action);
    // One preferences flush at the next run, however often it is asked for.
    static void SavePrefs();

    // Drops the queue (the World's teardown and tests).
    static void ResetStatic();

private:
    void AgentAwake() override;
    void AgentDestroy() override;
    void Update() override;

    static void EnsureAgent();
    static void FlushPrefs();
};

}  // namespace Brenk
