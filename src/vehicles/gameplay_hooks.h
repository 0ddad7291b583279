#pragma once
// The gameplay controller's driving operations, reached only where the controller has them:
// the engine switch, the gear choice, the light and turn-signal switches and the tutorial
// panels. Each returns false when the controller lacks the operation, so the caller can do
// the vehicle's own part instead.

namespace furrow::gameplay_hooks {

template <class G> bool StartStopEngine(G& g, bool start) {
    if constexpr (requires { g.StartStopEngine(start); }) {
        g.StartStopEngine(start);
        return true;
    }
    return false;
}

template <class G> bool AutoGearSwitch(G& g, int dir) {
    if constexpr (requires { g.AutoGearSwitch(dir); }) {
        g.AutoGearSwitch(dir);
        return true;
    }
    return false;
}

template <class G> bool HeadlightsPhase(G& g) {
    if constexpr (requires { g.HeadlightsPhase(); }) {
        g.HeadlightsPhase();
        return true;
    }
    return false;
}

template <class G> bool TurnSignals(G& g, int dir) {
    if constexpr (requires { g.TurnSignals(dir); }) {
        g.TurnSignals(dir);
        return true;
    }
    return false;
}

template <class G> bool ShowTutorialPanel(G& g, int step) {
    if constexpr (requires { g.Panels_Tutorial.size(); g.Panels_Tutorial[0]->Show(); }) {
        if (step >= 0 && static_cast<size_t>(step) < g.Panels_Tutorial.size()) {
            if (auto* panel = g.Panels_Tutorial[static_cast<size_t>(step)].get()) panel->Show();
        }
        return true;
    }
    return false;
}

}  // namespace furrow::gameplay_hooks
