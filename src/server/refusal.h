#pragma once

#include <stdexcept>
#include <string>

namespace server {

/// A reply's `code`. None is 0, which tells a client that asks for a table to ask again.
enum class Code {
    Success = 1,
    BadRequest = 2,
    BadSignature = 3,
    NotAllowed = 4,
    ServerFault = 5,
    BadName = 39,
    NotForSale = 41,
    TooLittleGold = 68,
};

/// Ends a call: its transaction is rolled back and the client gets the code and the message.
struct Refusal : std::runtime_error {
    Refusal(Code code, const std::string& message) : std::runtime_error(message), code(code) {}

    Code code;
};

}  // namespace server
