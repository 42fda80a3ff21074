/*
 * Turns a request into a reply envelope. Tables and the version record are answered straight from
 * the catalog, without lock or transaction. Any other request needs a route, and a POST must also
 * pass its checks; the route then runs alone inside a transaction that is committed only if
 * nothing was thrown. What is thrown on the way becomes a code in the envelope.
 */
#include "server/api.h"

#include <array>
#include <span>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "server/database.h"
#include "server/records.h"
#include "server/refusal.h"
#include "server/routes.h"

namespace server {
namespace {

constexpr int kOk = 200;
constexpr int kNotFound = 404;
constexpr std::string_view kResources = "/api/res/";

std::string Md5(const std::string& text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
    unsigned size = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    // Two upper-case digits per byte, so 0x0a becomes "0A". CheckPost compares the text exactly,
    // so the case matters.
    return fmt::format("{:02X}", fmt::join(std::span(digest.data(), size), ""));
}

void CheckPost(const Request& request, const std::string& salt) {
    if (request.isTooLarge) throw Refusal(Code::BadRequest, "the body is over 1 MB");
    if (request.signature != Md5(salt + request.body)) throw Refusal(Code::BadSignature, "wrong or missing signature");
    if (request.ts.empty() || request.token != Md5(salt + request.ts)) {
        throw Refusal(Code::BadSignature, "wrong or missing token");
    }
}

/// The version record or a table's text; null for any other name.
Json Resource(const std::string& name, const Catalog& catalog) {
    if (name == "version") return VersionRecord(catalog);
    const auto table = catalog.Tables().find(name);
    return table == catalog.Tables().end() ? Json() : Json(table->second.text);
}

Response Envelope(int status, Code code, const std::string& message, Json data = nullptr) {
    const Json reply = {{"code", code}, {"msg", message}, {"data", std::move(data)}};
    // Bytes that are not UTF-8 are replaced, because dump would otherwise throw, and the calls
    // from Answer's catch blocks have nothing around them to catch that.
    return {status, reply.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

}  // namespace

Api::Api(const Catalog& catalog, Store& store, WallClock clock, std::function<void(const DamagedFile&)> onDamage)
    : catalog(catalog), store(store), clock(std::move(clock)), onDamage(std::move(onDamage)) {}

Response Api::Answer(const Request& request) {
    // Tables need no database. That matters, because the client takes any code but 0 for a delivered table;
    // for the same reason an unknown one gets another status.
    if (!request.isPost && request.path.starts_with(kResources)) {
        Json resource = Resource(request.path.substr(kResources.size()), catalog);
        if (!resource.is_null()) return Envelope(kOk, Code::Success, "ok", std::move(resource));
    }
    const Route route = FindRoute(request);
    if (!route) return Envelope(kNotFound, Code::BadRequest, "no such route");

    try {
        if (request.isPost) CheckPost(request, catalog.Salt());
        // Declared before the transaction and so released after it: a rollback is finished before
        // the next call begins. Both are gone by the time a catch block runs.
        const std::lock_guard lock(turn);
        Transaction transaction = store.Begin();
        Json data = route({request, catalog, store, std::chrono::floor<std::chrono::seconds>(clock())});
        // Comes before the success reply, so that a commit that fails is reported as a fault.
        transaction.Commit();
        return Envelope(kOk, Code::Success, "ok", std::move(data));
    } catch (const Refusal& refusal) {
        return Envelope(kOk, refusal.code, refusal.what());
    } catch (const DamagedFile& damage) {
        onDamage(damage);
        return Envelope(kOk, Code::ServerFault, damage.what());
    } catch (const std::exception& error) {
        fmt::print(stderr, "Game server: {} failed: {}\n", request.path, error.what());
        return Envelope(kOk, Code::ServerFault, error.what());
    }
}

}  // namespace server
