#include "data/http/http.h"

#include <gmock/gmock.h>

#include "data/http/http_request.h"
#include "data/update_manager.h"
#include "engine/core/files.h"
#include "framework/app.h"
#include "framework/build_settings.h"
#include "support/client_rig.h"

using ClientCore::HTTP;
using testing::ElementsAre;
using testing::Pair;
using MaybeText = std::optional<std::string>;

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

/// Everything that the handler of one GET was given.
std::vector<MaybeText> Get(ClientRig& game, const std::string& path) {
    std::vector<MaybeText> texts;
    HTTP::Ins().HttpAsyncGet(path, [&](const MaybeText& text) { texts.push_back(text); });
    game.Settle();
    return texts;
}

}  // namespace

TEST(Http, SignsAPostAndAnswersOnAnotherThread) {
    ClientRig game;
    BuildSettings::Override(R"({"salt": "pepper7"})");
    game.Answer("/call", "fine");
    game.Run(12.5s);
    std::thread::id answeredOn = std::this_thread::get_id();
    HTTP::Ins().HttpAsyncPost("/call", R"({"a":"é"})",
                              [&](const MaybeText&) { answeredOn = std::this_thread::get_id(); });
    game.Settle();
    Get(game, "/call");

    EXPECT_NE(answeredOn, std::this_thread::get_id());
    const auto requests = game.peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method + requests[0].target + requests[0].body, R"(POST/api/call{"a":"é"})");
    EXPECT_THAT(requests[0].headers,
                ElementsAre(Pair("Host", game.peer.Host()), Pair("signature", "58915401541422465306D4226291CCE9"),
                            Pair("ts", "12.5"), Pair("token", "6BD2A510CC67946E9B9CD133C9596665"),
                            Pair("Content-Type", kJson), Pair("Connection", "close"), Pair("Content-Length", "10")));
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_THAT(requests[1].headers,
                ElementsAre(Pair("Host", game.peer.Host()), Pair("Content-Type", kJson), Pair("Connection", "close")));
}

TEST(Http, OnlyStatus200GivesAText) {
    ClientRig game;
    game.Answer("/elsewhere", "followed");
    const struct {
        HttpPeer::Reply reply;
        MaybeText text;
        const char* logged;
    } cases[] = {
        {{.body = ""}, "", "地址=http://127.0.0.1:"},
        {{.status = 204}, std::nullopt, "Handle Http Callback, code:204 content"},
        {{.status = 302, .headers = {{"Location", "/api/elsewhere"}}}, std::nullopt, "code:302 content"},
        {{.body = "sorry", .status = 500}, std::nullopt, "code:-1 content"},
        {{.raw = "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n{}"}, std::nullopt, "code:-1 content"},
        {{.body = std::string(17 << 20, ' ')}, std::nullopt, "code:-1 content"},
    };
    for (const auto& [reply, text, logged] : cases) {
        game.ClearLog();
        game.peer.Answer("/api/call", reply);
        EXPECT_THAT(Get(game, "/call"), ElementsAre(text)) << logged;
        EXPECT_TRUE(game.Logged(logged)) << logged;
    }
}

TEST(Http, EachServerChoiceHasItsBaseAndOneWithoutFailsInTheCall) {
    ClientRig game;
    BuildSettings::Override(R"({"hosts": {"abroadFormal": "a", "Intranet": "i", "qoz": "q"}})");
    using enum HttpServerAddress;
    const std::pair<HttpServerAddress, const char*> urls[] = {{abroadFormal, "http://a/api/x"},
                                                              {Intranet, "http://i:8090/x"},
                                                              {qoz, "http://q:8886/zelvane/public/api/x"},
                                                              {wub, "/x"},
                                                              {us, "/x"}};
    for (const auto& [choice, url] : urls) {
        APP::Ins().httpAddress = choice;
        EXPECT_EQ(HTTP::Ins().GetSeverUrl("/x"), url);
    }

    int calls = 0;
    HTTP::Ins().HttpAsyncPost("/x", "{}", [&](const MaybeText& text) {
        ++calls;
        if (!text) throw std::runtime_error("no text");
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(game.Logged("Handle Http Callback, code:-1 contentno text"));
    EXPECT_THAT(game.LogLines(LogLevel::warning), testing::IsEmpty());
}

TEST(Http, ARequestCanBeAFormOrAHeadAndItsReplySaved) {
    ClientRig game;
    game.peer.Answer("/form", {"reply"});
    HTTPResponse response;
    const auto keep = [&](const HTTPResponse& got) { response = got; };

    HTTPRequest(game.peer.Url("/form"), "head", 30'000, keep).Start(false, "", "", "");
    game.Settle();
    EXPECT_EQ(std::tuple(response.StatusCode, response.Error), std::tuple(200, "5"));

    HTTPRequest form(game.peer.Url("/form"), "post", 30'000, keep);
    form.AddPostData("k", "a\té");
    EXPECT_EQ(form.SetPostData("x=1"), "k=%61%09%c3%a9&x=1");
    form.Start(false, "", "", "");
    game.Settle();
    EXPECT_EQ(game.peer.Requests().at(1).body, "k=%61%09%c3%a9&x=1");
    response.SaveResponseToFile("kept.txt");
    EXPECT_EQ(Files::Read(Engine::DataFolder() / "StreamingAssets/kept.txt"), "reply");
    EXPECT_THROW(response.SaveResponseToFile("../out.txt"), std::invalid_argument);
}

TEST(Http, ARequestGoesThroughItsProxy) {
    ClientRig game;
    HTTPRequest request("http://far.invalid/page", "get", 30'000, nullptr);
    request.SetProxy("127.0.0.1", game.peer.Port());
    request.Start(false, "", "", "");
    game.Settle();
    EXPECT_EQ(game.peer.Requests().at(0).target, "http://far.invalid/page");
}

TEST(VersionCheck, AsksEveryThreeSecondsUntilAReplyIsUsable) {
    ClientRig game;
    game.peer.OnEach("/api/res/version", {{.status = 503},
                                          {""},
                                          {"<html>"},
                                          {R"({"code": 1})"},
                                          {R"({"code": 1, "data": {"gameVersion": 12, "isLogInfo": 2}})"}});
    UpdateManager& versions = UpdateManager::Ins();
    versions.Update(game.Note("go on"));
    for (int retries = 0; retries < 4; ++retries) {
        game.Settle();
        game.Run(2.8s);
        EXPECT_EQ(versions.reConTimes, retries);
        EXPECT_FALSE(versions.verData());
        ASSERT_TRUE(game.RunUntil([&] { return versions.reConTimes > retries; }, 0.3s));
    }
    game.Settle();
    EXPECT_THAT(game.story, ElementsAre("go on"));
    EXPECT_EQ(versions.verData()->data->gameVersion, "12");
}

TEST(VersionCheck, ARefusalIsKeptAndEndsIt) {
    ClientRig game;
    game.Answer("/res/version", R"({"code": 0, "data": {"isLogInfo": 1}})");
    UpdateManager::Ins().Update(game.Note("go on"));
    game.Settle();
    game.Run(10s);
    EXPECT_TRUE(game.story.empty());
    EXPECT_EQ(UpdateManager::Ins().reConTimes, 0);
    EXPECT_TRUE(UpdateManager::Ins().ReportsWanted());
}
