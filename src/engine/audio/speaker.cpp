/*
 * Turns calls from the game into commands on a queue, which one worker thread takes in order and
 * runs against the mixer that it owns. The mixer lives on that thread's stack, so the device is
 * opened, used and closed there, and the lock guards only the queue. Each voice is mapped to the
 * channel it sounds on, and later commands find their sound through that map. A voice without an
 * entry is passed over.
 */
#include "engine/audio/speaker.h"

#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace {

using Speaker::Voice;
using Clip = std::shared_ptr<const AudioClip>;

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kChannelCount = 32;
constexpr int kMusicChannel = -2;  // No channel of the library's: it mixes music apart.
constexpr double kLongestDecodedSeconds = 10;

// The reader points into the clip's own bytes without copying them, so the clip must outlive
// whatever reads from it.
SDL_RWops* Reader(const AudioClip& clip) {
    return SDL_RWFromConstMem(clip.content.data(), int(clip.content.size()));
}

/// The open device and what it is playing. Only the speaker's thread touches it.
class Mixer {
public:
    Mixer() {
        open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
               Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, /*channels=*/2, kBufferSamples) == 0;
        if (open) {
            Mix_AllocateChannels(kChannelCount);
        } else {
            Log::Info(fmt::format("Playing without sound: {}", SDL_GetError()));
        }
    }
    Mixer(const Mixer&) = delete;
    ~Mixer() {
        // Music and chunks must be freed while the library is still open; left to the members' own
        // destructors, they would go only after this body has closed it.
        music.reset();
        decoded.clear();
        if (open) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_TLSCleanup();  // SDL frees its per-thread data only for threads that it started itself.
    }

    void Play(Voice voice, const Clip& clip, bool loop, float volume) {
        Stop(voice);
        if (!open) return;
        const bool streamed = clip->seconds > kLongestDecodedSeconds;
        // The first idle channel, or -1 when all are busy; the new sound is then dropped rather
        // than cutting off another.
        const int channel = streamed ? kMusicChannel : Mix_GroupAvailable(-1);
        if (channel == -1) return;
        // A sound that ends by itself leaves its entry behind. Without this, the voice that had
        // the channel before could still pause or stop the new sound. It also drops the previous
        // owner of the music channel.
        std::erase_if(sounds, [&](const auto& sound) { return sound.second.channel == channel; });
        // The level is set before playback begins, so the first samples are not heard at the
        // channel's former volume.
        Apply(sounds[voice] = {channel, volume});
        if (!(streamed ? Stream(clip, loop) : PlayDecoded(channel, clip, loop))) {
            Log::Warning(fmt::format("Cannot play {}: {}", clip->name, Mix_GetError()));
        }
    }

    void SetPaused(Voice voice, bool paused) {
        const Sound* sound = Find(voice);
        if (!sound) return;
        if (sound->channel == kMusicChannel) return paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        paused ? Mix_Pause(sound->channel) : Mix_Resume(sound->channel);
    }

    void SetVolume(Voice voice, float volume) {
        Sound* sound = Find(voice);
        if (!sound) return;
        sound->volume = volume;
        Apply(*sound);
    }

    void Stop(Voice voice) {
        const Sound* sound = Find(voice);
        if (!sound) return;
        sound->channel == kMusicChannel ? Mix_HaltMusic() : Mix_HaltChannel(sound->channel);
        sounds.erase(voice);
    }

    void SetMasterVolume(float volume) {
        masterVolume = volume;
        // Each sound keeps its own volume unscaled, so the master can change again and again
        // without losing it.
        for (const auto& [voice, sound] : sounds) Apply(sound);
    }

private:
    struct Sound {
        int channel = 0;
        float volume = 1;
    };
    struct Free {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
        void operator()(Mix_Music* stream) const { Mix_FreeMusic(stream); }
    };

    Sound* Find(Voice voice) {
        const auto found = sounds.find(voice);
        return found == sounds.end() ? nullptr : &found->second;
    }

    void Apply(const Sound& sound) const {
        // The two volumes multiply onto the library's scale of 0 to 128: a sound at 0.5 under a
        // master of 0.5 gets level 32.
        const int level = int(std::lround(sound.volume * masterVolume * MIX_MAX_VOLUME));
        sound.channel == kMusicChannel ? Mix_VolumeMusic(level) : Mix_Volume(sound.channel, level);
    }

    bool Stream(const Clip& clip, bool loop) {
        // The old music is freed here, while `musicClip` still holds its bytes; only then may the
        // next line let go of that clip.
        music.reset(Mix_LoadMUSType_RW(Reader(*clip), MUS_OGG, /*freesrc=*/1));
        musicClip = clip;
        // For music the count is of plays, so 1 is once through; for a channel it is of repeats,
        // so there 0 is once. In both, -1 loops without end.
        return music && Mix_PlayMusic(music.get(), loop ? -1 : 1) == 0;
    }

    bool PlayDecoded(int channel, const Clip& clip, bool loop) {
        auto& chunk = decoded[clip];
        // A chunk that failed to load stays null in the map, so the next play tries again.
        if (!chunk) chunk.reset(Mix_LoadWAV_RW(Reader(*clip), /*freesrc=*/1));
        return chunk && Mix_PlayChannel(channel, chunk.get(), loop ? -1 : 0) == channel;
    }

    bool open = false;
    float masterVolume = 1;
    std::map<Voice, Sound> sounds;
    // The key shares ownership of the clip, so its address cannot be reused by another clip while
    // the chunk is kept.
    std::map<Clip, std::unique_ptr<Mix_Chunk, Free>> decoded;
    Clip musicClip;  // Holds the bytes that `music` reads.
    std::unique_ptr<Mix_Music, Free> music;
};

using Command = std::function<void(Mixer&)>;

std::mutex commandMutex;
std::condition_variable_any commandPosted;
std::deque<Command> commands;
// Declared last so that it is destroyed first: its destructor stops and joins the thread while the
// queue and the lock still exist.
std::jthread worker;

Command TakeCommand(const std::stop_token& stop) {
    std::unique_lock lock(commandMutex);
    // After a stop request the wait still succeeds while commands remain, so those already queued
    // are run first. The empty command returned after that ends the worker's loop.
    if (!commandPosted.wait(lock, stop, [] { return !commands.empty(); })) return nullptr;
    Command command = std::move(commands.front());
    commands.pop_front();
    return command;
}

void Post(Command command) {
    // With no worker, commands are dropped instead of piling up for a later `Open`.
    if (!worker.joinable()) return;
    const std::scoped_lock lock(commandMutex);
    commands.push_back(std::move(command));
    commandPosted.notify_one();
}

}  // namespace

void Speaker::Open() {
    worker = std::jthread([](const std::stop_token& stop) {
        Mixer mixer;
        while (const Command command = TakeCommand(stop)) command(mixer);
    });
}

void Speaker::Close() {
    // Assigning an empty thread requests a stop and joins the old one, so this returns only after
    // the mixer is destroyed.
    worker = {};
}

void Speaker::Play(Voice voice, Clip clip, bool loop, float volume) {
    // The command holds its own share of the clip, which keeps it alive until the worker gets to
    // it.
    Post([=](Mixer& mixer) { mixer.Play(voice, clip, loop, volume); });
}

void Speaker::SetPaused(Voice voice, bool paused) {
    Post([=](Mixer& mixer) { mixer.SetPaused(voice, paused); });
}

void Speaker::SetVolume(Voice voice, float volume) {
    Post([=](Mixer& mixer) { mixer.SetVolume(voice, volume); });
}

void Speaker::Stop(Voice voice) {
    Post([=](Mixer& mixer) { mixer.Stop(voice); });
}

void Speaker::SetMasterVolume(float volume) {
    Post([=](Mixer& mixer) { mixer.SetMasterVolume(volume); });
}
