#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/singleton.h"

class AudioSource;

enum class BGMType { main, game };

/// A looping source that stops after a time.
struct LoopAudioSource {
    void Play(float ms) const;

    Ref<AudioSource> source;
};

/// The music, interface sounds and a level's effects, by clip name, behind the player's two switches.
class AudioController : public SingletonObject<AudioController> {
public:
    enum class SoundType { BGM = 1, Audio, Effect };

    /// `game` is one of three tracks, by chance.
    void PlayBgm(BGMType type);
    void SetBgmVolume(float volume);
    void BGMPause();
    void BGMStop();
    void BGMReplay();

    /// Effects overlap, and sound only while a level is played.
    void PlayGameEffect(const std::string& name, bool loop = false, float volume = 1);
    void StopGameEffect(const std::string& name);
    void PlayLoopSourceByTime(const std::string& name, float ms);

    /// One interface sound at a time.
    void PlayEffect(const std::string& name);
    void PauseEffect();

    /// These two act on the music and the interface sound, not on a level's effects.
    void PauseAll();
    void SetVolumeAll(float volume);

private:
    AudioSource* Find(SoundType type) const;
    void PlayOn(SoundType type, const std::string& name);

    std::map<SoundType, Ref<AudioSource>> AudioDic;
    std::vector<Ref<AudioSource>> effectAudio;
    std::vector<LoopAudioSource> loopAudio;
};
