#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/callback.h"

enum class SystemLanguage { English, Chinese, ChineseSimplified, ChineseTraditional, German, Spanish, Other };

enum class Reachability { none, carrier, localNetwork };

/// What the game asks of the machine that it runs on. Main thread only.
namespace Device {

using WallTime = std::chrono::system_clock::time_point;

/// From the locale.
SystemLanguage Language();

/// A network is there when the game's server is on this machine or an interface is up. Cheap enough for every frame.
Reachability Network();
void SetServerOnThisMachine(bool value);

/// The time of day, which also passes while the game is paused.
WallTime Now();

/// A desktop has nothing to shake.
void Vibrate();

/// Keeps the screen saver away.
void SetNeverSleeps(bool value);

/// Hands an address to the program that the system has for it. False when there is none.
bool OpenAddress(const std::string& address);

/// What a test puts in place of the machine's own answers; whatever is empty is left to the machine.
struct Overrides {
    std::optional<SystemLanguage> language;
    std::optional<Reachability> network;
    std::function<WallTime()> now;
    std::optional<std::string> deviceId;
    Callback vibrate;
    std::function<bool(const std::string& address)> openAddress;
};
inline Overrides overrides;

}  // namespace Device

/// Stands in for a phone's device-id plugin.
namespace DeviceIdPlugin {

/// The id kept as "device-id" in that folder; without one, a new one drawn at random and kept. A file that holds
/// no id is set aside beside itself first, and the log says where. Throws, with one line for the player, when the
/// file cannot be read (a link to nothing, a pipe and one far longer than an id among them) or the id cannot be kept:
/// a new account then would hide the old one's progress.
std::string KeepId(const std::filesystem::path& folder);

/// `KeepId` in the engine's data folder; empty, after a line in the log, when that throws.
std::string getUniversalID();

}  // namespace DeviceIdPlugin

/// Stands in for a phone's store-opening plugin.
namespace StorePlugin {

/// Where the game's page is; empty when it has none.
inline std::string pageAddress;

/// Opens `pageAddress`, or says in the log that there is none.
bool toMarket(std::string_view appId, std::string_view storePackage);

}  // namespace StorePlugin
