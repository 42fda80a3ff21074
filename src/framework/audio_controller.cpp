#include "framework/audio_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "framework/player_prefs_manager.h"
#include "framework/scenes_manager.h"
#include "framework/time/timer_manager.h"

namespace {

constexpr const char* audioPath = "Source/";
constexpr int kGameTracks = 3;

std::shared_ptr<AudioClip> LoadEffect(const std::string& name) {
    auto clip = Resources::Load<AudioClip>(audioPath + name);
    if (!clip) Log::Error("PlayGameEffect is null:" + name);
    return clip;
}

}  // namespace

void LoopAudioSource::Play(float ms) const {
    source->Play();
    TimerManager::Ins().SetOnceTimer(std::int64_t(ms), [source = source] { source->Stop(); });
}

void AudioController::PlayBgm(BGMType type) {
    if (!PlayerPrefsManager::MusicSwitch()) return;
    std::string name;
    if (type == BGMType::main) name = "bgm_main";
    if (type == BGMType::game) name = "bgm_game" + std::to_string(Random::Range(1, kGameTracks + 1));
    PlayOn(SoundType::BGM, name);
}

void AudioController::SetBgmVolume(float volume) {
    if (AudioSource* music = Find(SoundType::BGM)) music->SetVolume(volume);
}

void AudioController::BGMPause() {
    if (AudioSource* music = Find(SoundType::BGM)) music->Pause();
}

void AudioController::BGMStop() {
    if (AudioSource* music = Find(SoundType::BGM)) music->Stop();
}

void AudioController::BGMReplay() {
    // Music that the player has switched off is paused too, and the end of an ad must not bring it back.
    AudioSource* music = Find(SoundType::BGM);
    if (music && !music->IsPlaying() && PlayerPrefsManager::MusicSwitch()) music->Play();
}

void AudioController::PlayGameEffect(const std::string& name, bool loop, float volume) {
    const auto& scene = ScenesManager::Ins().scene;
    if (!PlayerPrefsManager::SoundSwitch() || (scene && !scene->battleAction)) return;
    const auto clip = LoadEffect(name);
    if (!clip) return;

    const auto idle = std::ranges::find_if(effectAudio, [](const auto& source) { return !source->IsPlaying(); });
    AudioSource& source = idle != effectAudio.end() ? **idle : *effectAudio.emplace_back(Owner().Add<AudioSource>());
    source.SetVolume(volume);
    source.loop = loop;
    source.clip = clip;
    source.Play();
}

void AudioController::StopGameEffect(const std::string& name) {
    for (const Ref<AudioSource>& source : effectAudio) {
        if (source->clip && source->clip->name == name) source->Stop();
    }
}

void AudioController::PlayLoopSourceByTime(const std::string& name, float ms) {
    const auto clip = LoadEffect(name);
    if (!clip) return;
    const auto idle = std::ranges::find_if(loopAudio, [](const auto& looper) { return !looper.source->IsPlaying(); });
    const LoopAudioSource& looper =
        idle != loopAudio.end() ? *idle : loopAudio.emplace_back(LoopAudioSource{Owner().Add<AudioSource>()});
    looper.source->loop = true;
    looper.source->clip = clip;
    looper.Play(ms);
}

void AudioController::PlayEffect(const std::string& name) {
    if (PlayerPrefsManager::SoundSwitch()) PlayOn(SoundType::Effect, name);
}

void AudioController::PauseEffect() {
    if (AudioSource* source = Find(SoundType::Effect)) source->Pause();
}

void AudioController::PauseAll() {
    for (const auto& [type, source] : AudioDic) {
        if (source->IsPlaying()) source->Pause();
    }
}

void AudioController::SetVolumeAll(float volume) {
    for (const auto& [type, source] : AudioDic) source->SetVolume(volume);
}

AudioSource* AudioController::Find(SoundType type) const {
    const auto found = AudioDic.find(type);
    return found == AudioDic.end() ? nullptr : found->second.Get();
}

void AudioController::PlayOn(SoundType type, const std::string& name) {
    Ref<AudioSource>& source = AudioDic[type];
    if (!source) {
        source = Owner().Add<AudioSource>();
        source->loop = type == SoundType::BGM;
        // The switches are shared but the volume is the player's own, and a new player has none stored yet.
        const float volume = PlayerPrefsManager::Sound();
        source->SetVolume(volume > 0 ? volume : 1);
    }
    source->clip = Resources::Load<AudioClip>(audioPath + name);
    source->Play();
}
