#include "vehicles/point.h"

#include "platform/content/component_registry.h"
#include "platform/physics/collider.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace furrow {

void Point::Describe(FieldTable<Point>& t) { t.Field("to_hide", &Point::to_hide).Field("rotable", &Point::rotable); }

Point* Point::Of(const Collider& zone) { return zone.gameObject()->GetComponentInParent<Point>(); }

// A machine that drives back in before the marker has come back keeps it hidden.
void Point::Hide() {
    unhide = false;
    if (GameObject* marker = to_hide.get()) marker->SetActive(false);
}

void Point::Unhide() {
    last_update = Time::time;
    unhide = true;
}

bool Point::shown() const {
    const GameObject* marker = to_hide.get();
    return marker && marker->activeSelf();
}

// The spin goes by frames, not by time: it keeps turning while the game is paused.
void Point::LateUpdate() {
    if (GameObject* spinner = rotable.get(); spinner && spinner->activeInHierarchy()) {
        const float yaw = spinner->transform().eulerAngles().y;
        spinner->transform().SetEulerAngles(glm::vec3(0.0f, yaw + kSpinPerFrame, 0.0f));
    }
    if (unhide && Time::time - last_update > kReshowDelay) {
        if (GameObject* marker = to_hide.get()) marker->SetActive(true);
        unhide = false;
    }
}

FURROW_REGISTER_COMPONENT(Point)

}  // namespace furrow
