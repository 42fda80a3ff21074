#pragma once

#include <optional>
#include <string>

/// The `code` of a reply.
namespace ReplyCode {

constexpr int kSuccess = 1;
constexpr int kNameRefused = 39;
constexpr int kAlreadyOwned = 41;
constexpr int kNotEnoughGold = 68;

}  // namespace ReplyCode

/// What every reply of the game server looks like.
template <class Data>
struct Envelope {
    bool Succeeded() const { return code == ReplyCode::kSuccess; }
    Data DataOrEmpty() const { return data.value_or(Data{}); }

    int code = 0;
    std::string msg;
    std::optional<Data> data;

    void Keys(auto& key) { key("code", code)("msg", msg)("data", data); }
};
