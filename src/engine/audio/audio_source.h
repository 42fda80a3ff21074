#pragma once

#include <functional>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

/// Plays one clip at a time. Whether it is playing goes by the game's frames, so the game runs the same with no
/// sound device.
class AudioSource : public Component {
public:
    void Describe(Fields& fields) override;

    /// Goes on where `clip` was paused; otherwise starts it from the beginning. Without a clip it falls silent.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;

    /// From 0 to 1.
    float Volume() const { return volume; }
    void SetVolume(float value);

    // These take effect when a clip starts.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnEnable = false;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPause(bool gamePaused) override;

    float volume = 1;
    std::shared_ptr<AudioClip> started;  // Null when stopped.
    bool paused = false;
    double endsAt = 0;
    double pausedAt = 0;
};

/// What hears every source.
namespace AudioListener {

/// From 0 to 1, over each source's own volume.
float Volume();
void SetVolume(float volume);

/// For tests: sees each source that starts or goes on playing. Empty removes it.
void SetObserver(std::function<void(const AudioSource&)> observer);

}  // namespace AudioListener
