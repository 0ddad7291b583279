#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace furrow {

// What the whole of one game in play shares: whether it is paused, whether start-up has
// completed, and whether a game controller drives it. The gameplay controller keeps it on
// its own object and hands it to the vehicles' drive input, the camera rig and the controls;
// it lives and ends with the gameplay scene, so nothing of one game leaks into the next.
class GameSession : public Component {
public:
    bool paused = false;
    bool started = false;               // start-up is complete: the per-frame work runs
    bool controller_connected = false;  // a game controller drives; nothing sets it yet

    static void Describe(FieldTable<GameSession>& t);
    // The session of the running game, or null (a scene without a gameplay controller).
    static GameSession* Find();

    // What a component that was handed no session sees.
    static bool IsPaused(const GameSession* s) { return s && s->paused; }
    static bool IsStarted(const GameSession* s) { return s && s->started; }
    static bool HasController(const GameSession* s) { return s && s->controller_connected; }
};

// The session a component was handed, looked up once in the world when it was handed none.
inline GameSession* SessionOf(Ref<GameSession>& session) {
    if (!session) session = GameSession::Find();
    return session.get();
}

}  // namespace furrow
