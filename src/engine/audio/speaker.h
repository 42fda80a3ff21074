#pragma once

#include <memory>

struct AudioClip;

/// The engine's side of the sound device. Opening, decoding and mixing happen on other threads, so no call here
/// holds up a frame. While it is closed, or when the machine has no device, every call does nothing.
///
/// A long clip is streamed, and only one is heard at a time; a short one is decoded once and kept.
namespace Speaker {

/// Whose sound it is: any address, which is only compared.
using Voice = const void*;

void Open();
void Close();

/// Replaces what the voice was playing.
void Play(Voice voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume);
void SetPaused(Voice voice, bool paused);
void SetVolume(Voice voice, float volume);
void Stop(Voice voice);
void SetMasterVolume(float volume);

}  // namespace Speaker
