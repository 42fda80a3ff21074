/*
 * Keeps the playback state of each source on the game's clock and passes changes on to the
 * Speaker, from which nothing is read back. A clip that does not loop therefore ends by time
 * alone, when the clock reaches `endsAt`. The listener's volume and the observer are shared by all
 * sources.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <limits>

#include "engine/audio/speaker.h"
#include "engine/core/time.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<AudioSource> kType{"AudioSource"};

float listenerVolume = 1;
std::function<void(const AudioSource&)> playObserver;

}  // namespace

void AudioSource::Describe(Fields& fields) {
    fields("clip", clip)("loop", loop)("volume", volume)("playOnEnable", playOnEnable);
}

void AudioSource::Play() {
    if (!clip || !Running()) return Stop();
    if (paused && started == clip) {
        // The end moves by the length of the pause: a 5 second clip started at 10 and paused at 12
        // ends at 23 if resumed at 20. A loop's infinite end stays infinite.
        endsAt += Time::SinceStart() - pausedAt;
        Speaker::SetPaused(this, false);
    } else {
        started = clip;
        endsAt = loop ? std::numeric_limits<double>::infinity() : Time::SinceStart() + clip->seconds;
        Speaker::Play(this, clip, loop, volume);
    }
    paused = false;
    if (playObserver) playObserver(*this);
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    paused = true;
    pausedAt = Time::SinceStart();
    Speaker::SetPaused(this, true);
}

void AudioSource::Stop() {
    if (started) Speaker::Stop(this);
    started = nullptr;
    paused = false;
}

bool AudioSource::IsPlaying() const {
    return started && !paused && Time::SinceStart() < endsAt;
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (started) Speaker::SetVolume(this, volume);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnPause(bool gamePaused) {
    // `paused` stays as it is, so a source that `Pause` silenced is not resumed along with the
    // game.
    if (IsPlaying()) Speaker::SetPaused(this, gamePaused);
}

float AudioListener::Volume() {
    return listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    Speaker::SetMasterVolume(listenerVolume);
}

void AudioListener::SetObserver(std::function<void(const AudioSource&)> observer) {
    playObserver = std::move(observer);
}
