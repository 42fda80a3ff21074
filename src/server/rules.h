#pragma once

#include <chrono>
#include <cstddef>

/// The server's numbers. Prices, chests and levels are in the tables.
namespace server::rules {

constexpr int kStartingGold = 500;
constexpr int kDefaultLook = 6;  ///< The skin and the trail that everybody owns.

constexpr int kFullStamina = 30;  ///< Where the refill stops; an ad may give more.
constexpr std::chrono::seconds kRefillInterval{120};
constexpr int kAdStamina = 10;

constexpr int kAdGold = 5000;
constexpr int kRevivePrice = 20;
constexpr std::chrono::hours kLoanLength{1};

constexpr int kMaxNameLength = 20;           ///< In characters, not bytes.
constexpr std::size_t kMaxIconBytes = 2048;  ///< A picture's address; the board carries every one.
constexpr std::size_t kMaxIdBytes = 128;     ///< Of a device's id, which has 32, or a social account's.

constexpr int kBoardSize = 50;
constexpr std::chrono::seconds kBoardRefresh{60};

constexpr int kReportsKept = 10'000;
constexpr std::size_t kMaxReportBytes = 4096;  ///< Of a longer report only the start is kept.
constexpr std::size_t kMaxBodyBytes = 1 << 20;
/// Open at once. Beyond them, or when the process has no handle left, a new client makes room by closing the one that
/// has been silent the longest.
constexpr std::size_t kMaxConnections = 64;

}  // namespace server::rules
