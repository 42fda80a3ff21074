/*
 * Answers what the game asks about its machine: language, network, clock and the id that names the
 * player's account. Where an override is consulted and set, it wins over the system. The id lives
 * in a file that `KeepId` reads, creates or sets aside, and `getUniversalID` turns a failure there
 * into a log entry and an empty id.
 */
#include "engine/device/device.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include <SDL.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"

namespace fs = std::filesystem;

namespace {

constexpr double kSecondsBetweenNetworkChecks = 1;
// `KeepId` demands this exact length, so changing it would make it set aside the ids that players
// already have.
constexpr std::size_t kDeviceIdDigits = 32;
/// Far more than the id and its line end, which is all that the game writes there.
constexpr std::size_t kLongestDeviceIdFile = 4096;
// Under another name `KeepId` would find no file and begin a new account.
constexpr std::string_view kDeviceIdFile = "device-id";

bool serverOnThisMachine = false;

/// Such as "de_AT.UTF-8", from the variables that choose the language of messages.
std::string_view LocaleName() {
    // The order decides: the first variable that is set and not empty wins.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return "";
}

bool AnyInterfaceUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return true;  // No way to tell: let a request find out.
    bool up = false;
    for (const ifaddrs* each = interfaces; each && !up; each = each->ifa_next) {
        // An interface may have no address at all, so the pointer is checked before its family is
        // read.
        const int family = each->ifa_addr ? each->ifa_addr->sa_family : AF_UNSPEC;
        up = (family == AF_INET || family == AF_INET6) && (each->ifa_flags & IFF_RUNNING) &&
             !(each->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return up;
}

std::string DrawDeviceId(const fs::path& file) {
    // Not the game's own source of chance: a seed must not give two machines one account.
    std::random_device entropy;
    // Each draw adds eight digits, padded with zeros, so four draws make exactly 32.
    std::string id;
    while (id.size() < kDeviceIdDigits) id += fmt::format("{:08x}", entropy());
    // Saved before it is returned: if writing throws, no account begins under an id that the next
    // run could not find.
    Files::Write(file, id + '\n');
    return id;
}

/// Of a device id that cannot be read.
std::string_view WhatItIs(const fs::path& file) {
    // With an error code these calls do not throw, so the caller's own message still gets out.
    std::error_code ignored;
    const fs::file_status status = fs::status(file, ignored);
    if (fs::is_directory(status)) return "a folder";
    // `KeepId` has already ruled out a missing file, and `fs::status` follows links, so what is
    // not found here is a link's target.
    if (status.type() == fs::file_type::not_found) return "a link to nothing";
    if (fs::is_regular_file(status) && fs::file_size(file, ignored) > kLongestDeviceIdFile) {
        return "longer than any device id";
    }
    return "no file that can be read";
}

/// The first of "name.damaged", "name.damaged.2", ... that is free, so that no id set aside earlier is lost.
fs::path FreeNameBeside(const fs::path& file) {
    const std::string first = file.string() + ".damaged";
    fs::path name = first;
    // Looks at the link itself, so a dangling link counts as taken and is not overwritten by the
    // rename.
    for (int number = 2; fs::exists(fs::symlink_status(name)); ++number) name = fmt::format("{}.{}", first, number);
    return name;
}

}  // namespace

SystemLanguage Device::Language() {
    if (overrides.language) return *overrides.language;
    const std::string_view locale = LocaleName();
    // "de_AT.UTF-8" gives "de", and a list such as "de:en" gives its first entry. Without a
    // separator the whole name is taken.
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@:"));
    if (language == "en") return SystemLanguage::English;
    if (language == "de") return SystemLanguage::German;
    if (language == "es") return SystemLanguage::Spanish;
    if (language != "zh") return SystemLanguage::Other;
    // Prefixes, so that "zh_CN.UTF-8" matches too. A bare "zh" or another region falls through to
    // `Chinese`.
    if (locale.starts_with("zh_CN") || locale.starts_with("zh_SG")) return SystemLanguage::ChineseSimplified;
    if (locale.starts_with("zh_TW") || locale.starts_with("zh_HK")) return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

Reachability Device::Network() {
    if (overrides.network) return *overrides.network;
    // Such a server needs no outside interface, and `AnyInterfaceUp` leaves out the loopback one.
    if (serverOnThisMachine) return Reachability::localNetwork;
    static double nextCheck = 0;
    static bool up = false;
    // Looks at the interfaces on the first call and then at most once a second, returning the last
    // answer in between. It goes by unscaled time, so a game held at scale 0 still notices a
    // change.
    if (Time::SinceStart() >= nextCheck) {
        nextCheck = Time::SinceStart() + kSecondsBetweenNetworkChecks;
        up = AnyInterfaceUp();
    }
    return up ? Reachability::localNetwork : Reachability::none;
}

void Device::SetServerOnThisMachine(bool value) {
    serverOnThisMachine = value;
}

Device::WallTime Device::Now() {
    return overrides.now ? overrides.now() : std::chrono::system_clock::now();
}

// Does nothing unless an override is set.
void Device::Vibrate() {
    if (overrides.vibrate) overrides.vibrate();
}

void Device::SetNeverSleeps(bool value) {
    value ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

bool Device::OpenAddress(const std::string& address) {
    if (overrides.openAddress) return overrides.openAddress(address);
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::Warning(fmt::format("Cannot open {}: {}", address, SDL_GetError()));
    return false;
}

std::string DeviceIdPlugin::KeepId(const fs::path& folder) {
    const fs::path file = folder / kDeviceIdFile;
    // If the status cannot be told, the type is not `not_found`, so an error leads to the read
    // below and not to a new id.
    std::error_code ignored;
    // A link that leads nowhere is there all the same: an id drawn in its place would hide the account it named.
    if (fs::symlink_status(file, ignored).type() == fs::file_type::not_found) return DrawDeviceId(file);

    const auto kept = Files::Read(file, kLongestDeviceIdFile);
    // An unreadable file may still hold the account's id, so it is left in place and the player is
    // told.
    if (!kept) {
        throw std::runtime_error(fmt::format(
            "cannot read {}, which names the player's account: it is {}. Mend it, or move it away to begin a new "
            "account.",
            file.string(), WhatItIs(file)));
    }
    // Counts the leading lowercase hex digits; the search gives `npos` when there is nothing else,
    // hence the minimum. Exactly 32 must come first: 31 or 33 are refused, and what follows them,
    // such as the line end, is ignored.
    const std::size_t digits = std::min(kept->find_first_not_of("0123456789abcdef"), kept->size());
    if (digits == kDeviceIdDigits) return kept->substr(0, digits);

    const fs::path aside = FreeNameBeside(file);
    // Must come before the draw, which writes to the same path and would replace the old content.
    // If the rename throws, no new id is drawn.
    fs::rename(file, aside);
    Log::Warning(
        fmt::format("{} held no device id; it is now {}, and a new account begins", file.string(), aside.string()));
    return DrawDeviceId(file);
}

std::string DeviceIdPlugin::getUniversalID() {
    if (Device::overrides.deviceId) return *Device::overrides.deviceId;
    try {
        return KeepId(Engine::DataFolder());
    } catch (const std::exception& error) {
        Log::Exception(error);
        return "";
    }
}

// The arguments serve only the log line; the page opened is `pageAddress`. False means that no
// page was opened.
bool StorePlugin::toMarket(std::string_view appId, std::string_view storePackage) {
    if (!pageAddress.empty()) return Device::OpenAddress(pageAddress);
    Log::Info(fmt::format("No store page is set for {} in {}", appId, storePackage));
    return false;
}
