#pragma once

#include <string>

#include "data/records/envelope.h"

/// The versions that the server expects of the game and of its tables.
struct VersionReceiveData {
    std::string gameVersion;
    std::string strConfig;
    std::string clearanceConfig;
    std::string characterConfig;
    std::string guiConfig;
    std::string levelConfig;
    std::string sceneConfig;
    std::string googleId;  ///< The game's id in the store.
    int isLogInfo = 0;     ///< 1 asks for telemetry and crash reports, anything but 0 for remote information lines.
    std::string systemConfig;
    std::string rewardConfig;
    std::string guideConfig;
    std::string iosId;

    void Keys(auto& key) {
        key("gameVersion", gameVersion)("strConfig", strConfig)("clearanceConfig", clearanceConfig);
        key("characterConfig", characterConfig)("guiConfig", guiConfig)("levelConfig", levelConfig);
        key("sceneConfig", sceneConfig)("googleId", googleId)("isLogInfo", isLogInfo)("systemConfig", systemConfig);
        key("rewardConfig", rewardConfig)("guideConfig", guideConfig)("iosId", iosId);
    }
};

using VersionReceive = Envelope<VersionReceiveData>;
