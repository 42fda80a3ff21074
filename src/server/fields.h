#pragma once

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "server/account.h"
#include "server/http_listener.h"

namespace server {

/// The members of a request's JSON body. Whatever is not as asked for is refused with a message that names it.
class Fields {
public:
    explicit Fields(const std::string& body);

    bool Has(const char* key) const { return object.contains(key); }

    /// An id or an amount: whole, not negative, within 32 bits.
    int Number(const char* key) const;
    /// Empty when the member is missing or null, which is how the client writes a text that was never set.
    std::string Text(const char* key) const;
    /// The same, of at most `maxBytes`.
    std::string Text(const char* key, std::size_t maxBytes) const;
    /// A text such as "[1,0,1]". A lost level has no stars.
    StarFlags Stars(const char* key) const;
    /// A text such as "35.2". Whether the number makes sense is the level's to say.
    double Seconds(const char* key) const;

    // For members that the server has no use for: they may be missing, but not wrong.
    void CheckNumbers(std::initializer_list<const char*> keys) const;
    void CheckTexts(std::initializer_list<const char*> keys) const;
    void CheckReal(const char* key) const;

private:
    nlohmann::json object;
};

/// A whole number from the request's query.
int QueryNumber(const Request& request, const char* key);

}  // namespace server
