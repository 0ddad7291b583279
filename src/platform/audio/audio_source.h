#pragma once
#include <memory>
#include <string>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

class AudioClip;

// A sound played from an object. The engine hum is a looped source whose pitch the engine
// code sets from the rpm. Playback time runs in real time at the source's pitch and stops
// while the listener is paused; a non-looping sound stops by itself at its end, headless too.
//   { "type": "AudioSource", "clip": "engine_hum", "volume": 1, "pitch": 1, "loop": true,
//     "spatial": true, "playOnAwake": false, "minDistance": 2, "maxDistance": 200 }
class AudioSource : public Component {
public:
    std::string clip;  // a synthesised clip's name
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = true;
    bool playOnAwake = false;
    float minDistance = 2.0f;
    float maxDistance = 200.0f;

    static void Describe(FieldTable<AudioSource>& t);

    // Plays the clip from its start (an unknown clip name logs once and plays nothing).
    void Play();
    void Stop();
    // Plays another clip once over whatever is playing (an indicator tick on the hum...).
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }  // seconds into the clip
    std::shared_ptr<const AudioClip> currentClip() const { return clip_; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Playback state the AudioSystem keeps in step with the device.
    struct Playback {
        int voice = -1;
        bool startPending = false;
    };
    Playback& playback() { return playback_; }
    // Advances the clock; false once a non-looping sound has reached its end.
    bool Advance(float seconds);

private:
    bool ResolveClip();
    std::shared_ptr<const AudioClip> clip_;
    std::string resolvedName_;
    bool playing_ = false;
    float time_ = 0.0f;
    Playback playback_;
};

}  // namespace furrow
