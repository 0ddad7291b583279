/*
 * Prints how far a tractor moves during Step(30.0f), first with nothing hitched and then with a
 * plough under different joint limits and driver input. Nothing is checked, so the printed lines
 * are its result.
 */
#include <cstdio>
#include "farming/implement_fixture.h"
#include "farming/plow.h"
#include "platform/physics/character_joint.h"
#include "platform/vehicle/drivetrain.h"

namespace furrow::testing {
namespace {
class Scratch : public ImplementWorld {};

TEST_F(Scratch, Drift) {
    for (int mode = 0; mode < 4; ++mode) {
        FreshWorld();
        Vehicle& t = SpawnVehicle("tractor0", glm::vec3(0, 0, 0));
        Step(1.0f);
        Trailer* plough = nullptr;
        if (mode > 0) plough = &HitchBehind(t, "plug0");
        if (mode == 2) { plough->trailer_joint->highTwistLimit = 10; plough->trailer_joint->lowTwistLimit = 0; }
        if (mode == 3) { plough->trailer_joint->highTwistLimit = 10; plough->trailer_joint->lowTwistLimit = 0; Adapter(t).ChangeDriverInput([](DriverInput& in){ in.handsOff = true;}); }
        Step(2.0f);
        // Measured only after the second Step, which keeps the settling after spawning and
        // hitching out of the figures.
        const glm::vec3 a = t.transform().position();
        Step(30.0f);
        const glm::vec3 b = t.transform().position();
        printf("mode %d gear %d moved %f %f %f speed %f\n", mode, t.drivetrain()->gear, b.x-a.x, b.y-a.y, b.z-a.z, t.SpeedKmh());
    }
}
}
}
