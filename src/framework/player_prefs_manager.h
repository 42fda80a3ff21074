#pragma once

#include <string>

#include "engine/scene/component.h"

/// The settings, by name. All but the music and sound switches belong to the player who is logged in. Reading a
/// switch that was never set stores its default. Main thread only, except reading `device` after start-up.
namespace PlayerPrefsManager {

/// Identifies this installation to the game server.
inline std::string device;
inline std::string country;

void InitDevice();
std::string GetDevice();
bool IsDomestic();
/// What the player's keys begin with: "0" before login.
std::string PlayerUid();

/// The volume of music and interface sounds; 0 until a switch has been turned on.
float Sound();
void SetSound(float volume);
/// How quickly the aim follows the stick; 10 until set.
float Sensitivity();
void SetSensitivity(float value);

/// On by default. Setting them also pauses or plays the music, and turns the volume up.
bool MusicSwitch();
void SetMusicSwitch(bool on);
bool SoundSwitch();
void SetSoundSwitch(bool on);

bool GyroSwitch();
void SetGyroSwitch(bool on);
bool VibSwitch();
void SetVibSwitch(bool on);
bool AngleSwitch();
void SetAngleSwitch(bool on);
bool FreeSwitch();
void SetFreeSwitch(bool on);
/// True only at the first reading.
bool IsFirst();
void SetIsFirst(bool value);
/// The player has rated the game.
bool UserEvaluation();
void SetUserEvaluation(bool value);

std::string CarryProp();
void SetCarryProp(const std::string& value);

/// Whether the tutorial step has been seen.
bool GetGuideSwitch(int step);
void SetGuideSwitch(int step);

}  // namespace PlayerPrefsManager

/// Lets the platform deliver the device id by message.
class ScriptHolder : public Component {
public:
    void GetUUID(const std::string& text);
};
