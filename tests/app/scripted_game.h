#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "support/game_session.h"
#include "support/http_peer.h"

constexpr ViewDef kLogin = ViewDef::UILogInView;
constexpr ViewDef kPrompt = ViewDef::UICommonPromptView;

/// The game, at version 12, against a server that the test scripts. Left alone, it signs player 7 in.
class ScriptedGame : public testing::Test {
protected:
    static HttpPeer::Reply Success(std::string_view data) { return {fmt::format(R"({{"code":1,"data":{}}})", data)}; }
    static HttpPeer::Reply Refusal() { return {R"({"code":5,"msg":"no"})"}; }
    static HttpPeer::Reply Version(std::string_view gameVersion = "12", int isLogInfo = 0) {
        return Success(fmt::format(R"({{"gameVersion":"{}","isLogInfo":{}}})", gameVersion, isLogInfo));
    }

    ScriptedGame() {
        server.Answer("/api/res/version", Version());
        server.Answer("/api/player/login", Success(R"({"id":7})"));
        server.Answer("/api/player/level/", Success("[]"));
        server.Answer("/api/rank/get", Success(R"({"rest_time":600})"));
        server.Answer("/api/reward/get/", Success("[]"));
    }

    /// Lets real time pass, and no game time, until that many requests for the path have arrived; returns the bodies.
    std::vector<std::string> Received(std::string_view path, std::size_t count) {
        Time::SetScale(0);
        game.Await([&] { return server.Requests(path).size() >= count; }, path);
        Time::SetScale(1);
        std::vector<std::string> bodies;
        for (const HttpPeer::Request& request : server.Requests(path)) bodies.push_back(request.body);
        return bodies;
    }

    HttpPeer server;
    GameSession game{{.server = server.Host(), .settings = R"({"version": 12, "storePage": "https://store.test/z"})"}};
};
