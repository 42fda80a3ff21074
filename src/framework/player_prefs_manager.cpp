#include "framework/player_prefs_manager.h"

#include <strings.h>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/device/settings_store.h"
#include "engine/scene/fields.h"
#include "framework/audio_controller.h"
#include "framework/hooks.h"

namespace {

const ComponentType<ScriptHolder> kType{"ScriptHolder"};

constexpr const char* kMusicKey = "musicswitch";
constexpr const char* kSoundKey = "SoundSwitch";
constexpr float kDefaultSensitivity = 10;

std::string Own(std::string_view key) {
    return PlayerPrefsManager::PlayerUid() + std::string(key);
}

std::string GuideKey(int step) {
    return Own("GuideSwitch" + std::to_string(step));
}

/// None when it is missing or no boolean text.
std::optional<bool> Stored(const std::string& key) {
    const std::string text = SettingsStore::GetString(key);
    if (strcasecmp(text.c_str(), "true") == 0) return true;
    if (strcasecmp(text.c_str(), "false") == 0) return false;
    return std::nullopt;
}

void Store(const std::string& key, bool value) {
    SettingsStore::SetString(key, value ? "True" : "False");
}

bool OwnSwitch(std::string_view name, bool whenMissing = false) {
    const std::optional<bool> value = Stored(Own(name));
    if (!value) Store(Own(name), false);
    return value.value_or(whenMissing);
}

}  // namespace

namespace PlayerPrefsManager {

void InitDevice() {
    device = GetDevice();
}

std::string GetDevice() {
    return DeviceIdPlugin::getUniversalID();
}

bool IsDomestic() {
    return country == "CN";
}

std::string PlayerUid() {
    return std::to_string(hooks.playerUid());
}

float Sound() {
    return SettingsStore::GetFloat(Own("sound"));
}

void SetSound(float volume) {
    SettingsStore::SetFloat(Own("sound"), volume);
    AudioController::Ins().SetVolumeAll(volume);
}

float Sensitivity() {
    if (SettingsStore::GetFloat(Own("Sensitivity")) == 0) SetSensitivity(kDefaultSensitivity);
    return SettingsStore::GetFloat(Own("Sensitivity"));
}

void SetSensitivity(float value) {
    SettingsStore::SetFloat(Own("Sensitivity"), value);
}

bool MusicSwitch() {
    if (!Stored(kMusicKey)) SetMusicSwitch(true);
    return Stored(kMusicKey).value();
}

void SetMusicSwitch(bool on) {
    Store(kMusicKey, on);
    if (!on) return AudioController::Ins().BGMPause();
    AudioController::Ins().PlayBgm(BGMType::main);
    SetSound(1);
}

bool SoundSwitch() {
    if (!Stored(kSoundKey)) SetSoundSwitch(true);
    return Stored(kSoundKey).value();
}

void SetSoundSwitch(bool on) {
    Store(kSoundKey, on);
    if (on) SetSound(1);
}

bool GyroSwitch() {
    return OwnSwitch("GyroSwitch");
}

void SetGyroSwitch(bool on) {
    Store(Own("GyroSwitch"), on);
}

bool VibSwitch() {
    return OwnSwitch("VibSwitch");
}

void SetVibSwitch(bool on) {
    Store(Own("VibSwitch"), on);
}

bool AngleSwitch() {
    return OwnSwitch("AngleSwitch");
}

void SetAngleSwitch(bool on) {
    Store(Own("AngleSwitch"), on);
}

bool FreeSwitch() {
    return OwnSwitch("FreeSwitch");
}

void SetFreeSwitch(bool on) {
    Store(Own("FreeSwitch"), on);
}

bool IsFirst() {
    return OwnSwitch("first", true);
}

void SetIsFirst(bool value) {
    Store(Own("first"), value);
}

bool UserEvaluation() {
    return OwnSwitch("UserEvaluation");
}

void SetUserEvaluation(bool value) {
    Store(Own("UserEvaluation"), value);
}

std::string CarryProp() {
    return SettingsStore::GetString(Own("CarryProp"), "[-1,-1,-1]");
}

void SetCarryProp(const std::string& value) {
    SettingsStore::SetString(Own("CarryProp"), value);
}

bool GetGuideSwitch(int step) {
    return Stored(GuideKey(step)).value_or(false);
}

void SetGuideSwitch(int step) {
    SettingsStore::SetString(GuideKey(step), "true");
}

}  // namespace PlayerPrefsManager

void ScriptHolder::GetUUID(const std::string& text) {
    Log::Info("GetUUID:" + text);
    PlayerPrefsManager::device = text;
}
