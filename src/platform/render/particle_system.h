#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

// Smoke, dust, chaff: particles simulated on the CPU every frame (also headless, so their
// state can be checked) and drawn as camera-facing quads. They are emitted at the object's
// position into a cone of "spreadAngle" degrees around its up (+y) and live in world space.
// Content:
//   { "type": "ParticleSystem", "startLifetime": 2, "startSpeed": 3, "startSize": 0.5,
//     "emissionRate": 20, "maxParticles": 200, "gravity": 0.2, "color": [0.5, 0.5, 0.5, 0.8],
//     "endSize": 1.5, "spreadAngle": 20, "playOnAwake": true, "looping": true, "duration": 5,
//     "velocityStretch": 0, "emitBox": [0, 0, 0], "minPixelWidth": 0, "fadeWithAge": true,
//     "nearFade": 0 }
// With velocityStretch > 0 each particle is drawn as a streak along its motion, as long as
// the distance it travels in that many seconds (rain). A non-zero emitBox spreads the births
// over a box of that size (metres, the emitter's axes) around the emitter, as rain fills the
// air round the viewer rather than pouring from one spot. minPixelWidth keeps thin particles
// at least that many pixels wide on screen, fainter by as much as they were widened, so a
// drop a pixel would lose still reads as a faint streak. Particles nearer the camera than
// nearFade metres fade out towards it: a drop right at the eye would smear across the view,
// and none falls inside a cab.
class ParticleSystem : public Component {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        glm::vec4 color{1.0f};
    };

    float startLifetime = 2.0f;
    float startSpeed = 2.0f;
    float startSize = 0.5f;
    float endSize = -1.0f;       // < 0: the same as startSize
    float emissionRate = 10.0f;  // particles per second
    int maxParticles = 200;
    float gravity = 0.0f;        // times 9.81 m/s² downwards
    glm::vec4 color{1.0f};       // alpha fades out over each particle's life
    float spreadAngle = 15.0f;
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;       // seconds of emission when not looping
    float velocityStretch = 0.0f;  // seconds of travel a particle's streak spans; 0: round
    glm::vec3 emitBox{0.0f};       // metres; 0: born at the emitter's position
    float minPixelWidth = 0.0f;
    float nearFade = 0.0f;
    bool fadeWithAge = true;       // false: full alpha to the end (rain does not thin out mid-fall)

    static void Describe(FieldTable<ParticleSystem>& t);

    void Play();
    // Stops emitting; live particles finish their lives (clear=true drops them too).
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    // Still visible: playing or particles alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by dt seconds (the world calls it from Update with the frame time).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;

private:
    void Spawn();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitDebt_ = 0.0f;
    float playTime_ = 0.0f;
    unsigned seed_ = 12345u;
};

}  // namespace furrow
