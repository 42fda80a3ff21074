/*
 * Lets the player switch music and sound on or off and set the aim's sensitivity, with
 * `PlayerPrefsManager` holding the values. The view keeps no copy: a click writes the opposite of
 * the stored switch, and `UpdateUI` reads the store again to set the marks. The slider works in
 * shares, so `open` divides by `max` and `JoyValueChange` multiplies by it.
 */
#include "screens/popups/setting_view.h"

#include <algorithm>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/player_prefs_manager.h"
#include "framework/utils/str_utils.h"

namespace {

constexpr int kTextTitle = 3;
constexpr int kTextMusic = 7;
constexpr int kTextSound = 8;
constexpr int kTextAimSpeed = 95;

/// At 0 the aim would never move.
constexpr float kLeastShare = 0.01f;

}  // namespace

void UISettingView::initUI() {
    BaseEuiView::initUI();
    img_onmusic = Element("trs_set trs_music img_offmusic img_onmusic");
    img_onsound = Element("trs_set trs_sound img_offsound img_onsound");
    sli_joyvalue = Element("trs_set trs_gyro sli_joyvalue");
    txt_joy = Element("trs_gyro txt_joy");

    OnClick("trs_set img_setbg btn_close", [this] { onClose(); });
    SetCaption("img_setbg trs_title txt_title", kTextTitle);
    SetCaption("trs_music img_music txt_music", kTextMusic);
    SetCaption("trs_sound img_sound txt_sound", kTextSound);
    SetCaption("trs_gyro img_gyro txt_gyro", kTextAimSpeed);

    OnClick("trs_music btn_music", [this] {
        PlayerPrefsManager::SetMusicSwitch(!PlayerPrefsManager::MusicSwitch());
        UpdateUI();
    });
    OnClick("trs_sound btn_sound", [this] {
        PlayerPrefsManager::SetSoundSwitch(!PlayerPrefsManager::SoundSwitch());
        UpdateUI();
    });
    sli_joyvalue->onValueChanged.Add([this](float value) { JoyValueChange(value); });
    // Applied after the captions are set, so that it works on the final title.
    Element("trs_title").As<SizeFitter>().Apply();
    UpdateUI();
}

void UISettingView::open(const OpenArgs& args) {
    BaseEuiView::open(args);
    // A stored sensitivity of 50 puts the slider at 0.5.
    sli_joyvalue->SetValue(PlayerPrefsManager::Sensitivity() / max);
}

void UISettingView::UpdateUI() {
    img_onmusic->SetActive(PlayerPrefsManager::MusicSwitch());
    img_onsound->SetActive(PlayerPrefsManager::SoundSwitch());
}

void UISettingView::JoyValueChange(float value) {
    // The floor is applied before scaling: 0 becomes 0.01 and is stored as 1, while 0.5 gives 50.
    const float sensitivity = std::max(value, kLeastShare) * max;
    txt_joy->text = StrUtils::WholeText(sensitivity);
    PlayerPrefsManager::SetSensitivity(sensitivity);
}
