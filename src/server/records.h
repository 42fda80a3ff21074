#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "server/account.h"
#include "server/catalog.h"
#include "server/store.h"

// The records that the client reads, in the client's words: stamina is "hp" and a trail is a "smear".
namespace server {

using Json = nlohmann::json;

/// How a look is held, or asked for.
enum class GetType { Owned = 3, Lent = 4 };

/// The key that holds a look's id.
const char* IdKey(LookKind kind);
/// "[1,0,1]"
std::string ConditionText(const StarFlags& stars);

Json AccountRecord(const Account& account, Time now);
Json HoldingRecord(const Account& account, LookKind kind, int lookId, Time now);
Json SkinRecords(const Account& account, Time now);
Json TrailRecords(const Account& account, Time now);
Json LevelRecords(const Account& account, Time now);
Json ClaimRecords(const Account& account, Time now);
Json BoardRecord(const std::vector<BoardEntry>& board);
Json VersionRecord(const Catalog& catalog);

}  // namespace server
