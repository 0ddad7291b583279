#pragma once
#include "farming/trailer.h"

namespace furrow {

class BasicPainting;
class Collider;
class Farm;
class FieldArea;
class Plant;

// What the plough, the seeder and the sprayer share: the tool is lowered (its working twist
// limits on the hitch joint) on every frame of work and raised again when work ends; it
// paints the field the towing vehicle works under the point beneath it; and it tells the
// vehicle which field it is on, as long as any of its colliders is inside the field's
// "farm" volume. It reacts to nothing while parked.
class FieldTool : public Trailer {
public:
    // ---- content ----
    float work_high_twist = 0.0f;  // twist limits while working (lowered), degrees
    float work_low_twist = 0.0f;

    static constexpr const char* kFarmTag = "farm";

    void CheckContent() const override;
    // Tools have no wheels of their own: the hitch carries them.
    bool CarriedOnHitch() const override { return true; }
    // The end of work: raised for transport.
    void StopAction() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    template <class T> static void DescribeTool(FieldTable<T>& t) {
        DescribeMachine(t);
        t.template Field<float>("work_high_twist", &T::work_high_twist)
            .template Field<float>("work_low_twist", &T::work_low_twist);
    }

    // The tool's own start: its minimap icon (tools keep their lamps as content made them).
    void StartTool();
    void Lower() { SetTwistLimits(work_high_twist, work_low_twist, true); }
    // The field the towing vehicle works, or null.
    Farm* WorkedField() const;
    bool VehicleWorking() const;
    // One frame's paint of the tool's square brush, on the field under it.
    void Paint(Farm& farm, int colorId, int halfWidth);
    // While hitched: a field's volume entered (the towing vehicle's field is that one, unless
    // the tool says otherwise), and anything else the tool's colliders meet.
    virtual void EnteredField(FieldArea& field);
    virtual void Touched(Collider& /*other*/) {}
    // The crop plant a plant collider belongs to (on its parent), or null.
    static Plant* PlantOf(const Collider& collider);
    // The plant shows stage s and counts as at stage s.
    static void SetPlant(Plant& plant, int stage);

private:
    BasicPainting* Painter();
    Ref<BasicPainting> painter_;
    // The field whose volume holds some of the tool's colliders, and how many.
    Ref<FieldArea> touchedField_;
    int touches_ = 0;
};

}  // namespace furrow
