#pragma once
#include "platform/scene/component.h"

namespace furrow {

// The machine hitched behind a vehicle, as the vehicle sees it: who it is and what it
// carries, unhitching, the lamps the vehicle switches together with its own, and the work
// the vehicle starts and stops. Every towed implement is one (Trailer and the tools built on it).
class TowedMachine : public Component {
public:
    // ---- who it is, what it carries ----
    virtual int TrailerId() const = 0;
    virtual float PercentLoaded() const = 0;
    // How full its bed is, 0..1 (a cargo trailer's load over its capacity).
    virtual float LoadPercent() const = 0;
    // Wood or hay on board.
    virtual bool CarriesWood() const = 0;
    // Logs, or hay, go on board (the vehicle's wood and hay points decide who gets them).
    virtual void LoadWood(bool hay) = 0;

    // ---- hitch ----
    virtual void Detach() = 0;
    // The collider that auto drive switches off while the vehicle drives itself.
    virtual void SetColliderActive(bool on) = 0;

    // ---- lamps, switched with the vehicle's own ----
    virtual void StopLamps(bool on) = 0;
    virtual void ReversingLamps(bool on) = 0;
    virtual void PositionLamps(bool on) = 0;
    // side: -1 left, +1 right.
    virtual void TurnLamps(int side, bool lit) = 0;

    // ---- work ----
    // Every frame while the vehicle works a field with it.
    virtual void StartAction() = 0;
    // When work mode ends.
    virtual void StopAction() = 0;
    // The work (open) or transport (closed) pose of its animation.
    virtual void AnimateWork(bool open) = 0;
    virtual void PlayDust(bool play) = 0;
};

}  // namespace furrow
