/*
 * Changes one player's account in memory by the game's rules. Time comes in as an argument:
 * CatchUp turns the seconds that have passed into stamina and ended loans, and the other
 * operations rely on the state it leaves, so it has to run first. An operation that can refuse
 * makes its checks before its first change, so a Refusal leaves the account as it was. In a
 * wardrobe's holdings, an entry without a loan end means ownership.
 */
#include "server/account.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "server/refusal.h"

namespace server {
namespace {

/// The client reads amounts as 32-bit numbers.
int CappedSum(int total, int amount) {
    // Compares with the room that is left, since adding first could overflow. With a total of
    // 2147483600 the room is 47, so an amount of 100 adds just 47. The total must not be negative,
    // or the subtraction would overflow.
    return total + std::min(amount, std::numeric_limits<int>::max() - total);
}

bool IsBlank(std::string_view text) {
    constexpr std::string_view kBlanks[] = {" ", "\t", "\n", "\r", "\u00a0", "\u200b", "\u3000"};
    while (!text.empty()) {
        // Blanks are matched as whole byte sequences, because some take two or three bytes in
        // UTF-8. Empty text counts as blank, which is how IsGoodName turns down an empty name.
        const auto blank = std::ranges::find_if(kBlanks, [&](auto candidate) { return text.starts_with(candidate); });
        if (blank == std::end(kBlanks)) return false;
        text.remove_prefix(blank->size());
    }
    return true;
}

/// Control characters, which the game's text would drop or show as nothing; marks that turn the direction of the text
/// around them, and separators that break its line; the byte order mark, and the two that are no character at all.
constexpr std::pair<char32_t, char32_t> kCharactersRefused[] = {
    {0x0000, 0x001f}, {0x007f, 0x009f}, {0x200e, 0x200f}, {0x2028, 0x202e},
    {0x2066, 0x2069}, {0xfeff, 0xfeff}, {0xfffe, 0xffff},
};

/// Reads the character at `at` and moves past it. The text is UTF-8, as the JSON reader makes sure.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
    constexpr unsigned char kPayload = 0x3f;  // Of a continuation byte.
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    // The mask keeps the lead byte's payload, and each later byte adds six bits. For C3 A9 the
    // length is 2 and the mask 0x1f, so 3 << 6 | 0x29 gives U+00E9.
    char32_t character = length == 1 ? lead : lead & (0x7f >> length);
    for (int i = 1; i < length && at < text.size(); ++i) {
        character = character << 6 | (static_cast<unsigned char>(text[at++]) & kPayload);
    }
    return character;
}

bool HasCharacterRefused(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const char32_t character = NextCharacter(text, at);
        if (std::ranges::any_of(kCharactersRefused, [&](const auto& range) {
                return character >= range.first && character <= range.second;
            })) {
            return true;
        }
    }
    return false;
}

bool IsGoodName(std::string_view name) {
    // Every byte but a continuation byte (10xxxxxx) starts a character, so the limit counts
    // characters, not bytes.
    const auto startsCharacter = [](char byte) { return (byte & 0xc0) != 0x80; };
    return !IsBlank(name) && !HasCharacterRefused(name) &&
           std::ranges::count_if(name, startsCharacter) <= rules::kMaxNameLength;
}

bool IsGoodIcon(std::string_view icon) {
    return icon.size() <= rules::kMaxIconBytes;
}

void EndLoans(Wardrobe& wardrobe, Time now) {
    std::erase_if(wardrobe.holdings, [&](const auto& entry) {
        const std::optional<Time>& end = entry.second.loanEnd;
        return end && *end <= now;
    });
    // Must follow the removal: a look whose loan has just ended may not stay equipped.
    if (!wardrobe.holdings.contains(wardrobe.equipped)) wardrobe.equipped = rules::kDefaultLook;
}

void RequireOnOffer(const Look& look, const Wardrobe& wardrobe) {
    if (!look.isForSale) throw Refusal(Code::NotForSale, fmt::format("{} is not for sale", look.Title()));
    const auto held = wardrobe.holdings.find(look.id);
    // A look on loan passes, so that Buy can turn the loan into ownership; Borrow turns it down
    // itself.
    if (held != wardrobe.holdings.end() && !held->second.loanEnd) {
        throw Refusal(Code::NotForSale, fmt::format("{} is owned already", look.Title()));
    }
}

int StarsBetween(const std::map<int, LevelRecord>& levels, int first, int last) {
    int sum = 0;
    for (const auto& [level, record] : levels) {
        if (level >= first && level <= last) sum += Count(record.stars);
    }
    return sum;
}

}  // namespace

int Count(const StarFlags& stars) {
    return static_cast<int>(std::ranges::count(stars, true));
}

Account Account::New(int id, const std::string& deviceId, Time now) {
    const Wardrobe starter{.holdings = {{rules::kDefaultLook, Holding{.since = now}}}};
    return {.id = id,
            .deviceId = deviceId,
            .gold = rules::kStartingGold,
            .stamina = rules::kFullStamina,
            .refillStart = now,
            .skins = starter,
            .trails = starter};
}

void Account::CatchUp(Time now) {
    EndLoans(skins, now);
    EndLoans(trails, now);

    if (stamina >= rules::kFullStamina) return;
    refillStart = std::min(refillStart, now);  // A clock that was set back must not stall the refill.
    const auto points = std::min<long>((now - refillStart) / rules::kRefillInterval, rules::kFullStamina - stamina);
    stamina += static_cast<int>(points);
    // Moves on by whole intervals only, so that a wait already begun is not lost. Were the
    // interval 10 minutes, 25 minutes would give 2 points and leave 5 minutes counting towards the
    // third.
    refillStart += points * rules::kRefillInterval;
}

std::chrono::seconds Account::UntilNextStamina(Time now) const {
    return stamina >= rules::kFullStamina ? std::chrono::seconds{0} : refillStart + rules::kRefillInterval - now;
}

void Account::SpendStamina(int amount, Time now) {
    if (amount > stamina) throw Refusal(Code::NotAllowed, fmt::format("too little stamina: {} of {}", stamina, amount));
    // While stamina is full, refillStart stands still. Unless the wait starts now, CatchUp would
    // count that idle time and hand points straight back. The test has to come before the
    // subtraction.
    if (stamina >= rules::kFullStamina) refillStart = now;
    stamina -= amount;
}

void Account::AddStamina(int amount) {
    stamina = CappedSum(stamina, amount);
}

void Account::Pay(int price) {
    if (price > gold) throw Refusal(Code::TooLittleGold, fmt::format("too little gold: {} of {}", gold, price));
    gold -= price;
}

void Account::AddGold(int amount) {
    gold = CappedSum(gold, amount);
}

void Account::Rename(const std::string& newName) {
    if (!IsGoodName(newName)) {
        throw Refusal(Code::BadName, fmt::format("a name has 1 to {} characters", rules::kMaxNameLength));
    }
    name = newName;
}

void Account::SetIcon(const std::string& newIcon) {
    if (!IsGoodIcon(newIcon)) {
        throw Refusal(Code::BadRequest, fmt::format("an icon has at most {} bytes", rules::kMaxIconBytes));
    }
    icon = newIcon;
}

// A refused login would only be sent again, so what cannot be kept is left out.
void Account::Link(const std::string& profileId, const std::string& profileName, const std::string& profileIcon) {
    socialId = profileId;
    if (IsGoodIcon(profileIcon)) icon = profileIcon;
    if (IsGoodName(profileName)) name = profileName;
}

void Account::Buy(const Look& look, Time now) {
    Wardrobe& wardrobe = WardrobeOf(look.kind);
    RequireOnOffer(look, wardrobe);
    Pay(look.price);
    // Replaces the entry of a running loan, so that EndLoans no longer takes the look away.
    wardrobe.holdings[look.id] = {.since = now};
}

void Account::Borrow(const Look& look, Time now) {
    Wardrobe& wardrobe = WardrobeOf(look.kind);
    RequireOnOffer(look, wardrobe);
    // emplace leaves an existing entry alone, so a running loan is not prolonged. One that has run
    // out must be gone by now, which CatchUp sees to.
    if (!wardrobe.holdings.emplace(look.id, Holding{now, now + rules::kLoanLength}).second) {
        throw Refusal(Code::NotForSale, fmt::format("{} is on loan already", look.Title()));
    }
}

void Account::Equip(const Look& look) {
    Wardrobe& wardrobe = WardrobeOf(look.kind);
    if (!wardrobe.holdings.contains(look.id)) {
        throw Refusal(Code::NotAllowed, fmt::format("{} is neither owned nor on loan", look.Title()));
    }
    wardrobe.equipped = look.id;
}

bool Account::Settle(int level, const StarFlags& stars, double seconds, Time now) {
    const int highest = MaxLevel();
    // On a new account highest is 0 and level 1 passes the first test, so levels.at is not reached
    // with an empty map. With 5 as the highest, level 6 opens once 5 has its first star.
    const bool isOpen = level == 1 || level <= highest || (level == highest + 1 && levels.at(highest).stars.front());
    if (!isOpen) throw Refusal(Code::NotAllowed, fmt::format("level {} is locked", level));
    lastLevel = level;
    // A loss makes a record as well, so MaxLevel counts levels played, not levels won.
    LevelRecord& record = levels[level];
    record.updated = now;
    if (!stars.front()) {
        ++record.losses;
        return false;
    }
    // Has to be read before the stars are merged below.
    const bool isFirstWin = !record.stars.front();
    // Stars add up over attempts: {1,1,0} followed by {1,0,1} leaves {1,1,1}.
    std::ranges::transform(record.stars, stars, record.stars.begin(), std::logical_or{});
    record.bestSeconds = std::min(record.bestSeconds.value_or(seconds), seconds);
    return isFirstWin;
}

void Account::Claim(const Chest& chest, Time now) {
    const int stars = StarsBetween(levels, chest.firstLevel, chest.lastLevel);
    if (stars < chest.starsNeeded) {
        throw Refusal(Code::NotAllowed, fmt::format("too few stars: {} of {}", stars, chest.starsNeeded));
    }
    // The insertion both tests and marks the claim. It comes after the star check, or a claim
    // refused for too few stars would leave the chest marked.
    if (!claimedChests.insert(chest.id).second) {
        throw Refusal(Code::NotAllowed, fmt::format("chest {} is claimed already", chest.id));
    }
    AddGold(chest.gold);
    if (chest.skin) skins.holdings[*chest.skin] = {.since = now};
}

int Account::Stars() const {
    return StarsBetween(levels, 0, MaxLevel());
}

}  // namespace server
