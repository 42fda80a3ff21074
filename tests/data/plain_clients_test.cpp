#include <istream>

#include <gmock/gmock.h>

#include "data/http/http.h"
#include "data/http/http_engine.h"
#include "data/http/web_request_sugar.h"
#include "engine/core/files.h"
#include "framework/app.h"
#include "framework/build_settings.h"
#include "support/driver.h"
#include "support/http_peer.h"
#include "support/loopback_peer.h"
#include "support/untrusted_server.h"

namespace {

using namespace ClientCore;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Throws;
using testing::ThrowsMessage;
using Pairs = WebRequestSugar::Pairs;

class Sugar : public testing::Test {
protected:
    Sugar() { peer.Answer("/echo", {"好"}); }
    HttpPeer::Request Last() const { return peer.Requests().back(); }

    HttpPeer peer;
    const std::string url = peer.Url("/echo");
    WebRequestSugar web;
};

TEST_F(Sugar, PostsTextsAndFormsAndAsksWithQueries) {
    EXPECT_EQ(web.HttpPost(url, "{\"a\":\"ä\"}", {{"X-One", "1"}, {"X-Two", "2"}}), "好");
    EXPECT_EQ(Last().body, "{\"a\":\"ä\"}");
    EXPECT_EQ(Last().Header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(Last().Header("Accept"), "*/*");
    EXPECT_EQ(Last().Header("X-Two"), "2");

    web.SetContentType("application/x-www-form-urlencoded");
    web.SetAccept("text/plain");
    web.HttpPost(url, Pairs{{"z", "1&2"}, {"a", "x=y"}});
    EXPECT_EQ(Last().body, "z=1&2&a=x=y");
    EXPECT_EQ(Last().Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(Last().Header("Accept"), "text/plain");
    web.HttpPost(url, Pairs{});
    EXPECT_EQ(Last().Header("Content-Length"), "0");

    EXPECT_EQ(web.HttpGet(url, {{"b", "2"}, {"a", "1"}}), "好");
    EXPECT_EQ(Last().method + Last().target, "GET/echo?b=2&a=1");
    EXPECT_EQ(Last().Header("Content-Type"), "text/html;charset=UTF-8");
    web.HttpGet(url);
    EXPECT_EQ(Last().target, "/echo");
}

TEST_F(Sugar, UploadsFieldsThenFiles) {
    const TempFolder folder;
    const std::string large = std::string(9000, 'x') + '\0';
    Files::Write(folder.Path() / "a.bin", large);
    Files::Write(folder.Path() / "empty", "");
    EXPECT_EQ(web.HttpUploadFile(url, std::vector{folder.Path() / "a.bin", folder.Path() / "empty"}, {{"k", "ä"}}),
              "好");

    const std::string type = *Last().Header("Content-Type");
    ASSERT_THAT(type, testing::MatchesRegex("multipart/form-data; boundary=-{27}[0-9a-f]{15}"));
    const std::string line = "\r\n--" + type.substr(type.find('=') + 1);
    const std::string part = line + "\r\nContent-Disposition: form-data; name=";
    const std::string binary = "\r\nContent-Type: application/octet-stream\r\n\r\n";
    EXPECT_EQ(Last().body, part + "\"k\"\r\n\r\nä" + part + R"("file0"; filename="a.bin")" + binary + large + part +
                               R"("file1"; filename="empty")" + binary + line + "--\r\n");

    web.HttpUploadFile(url, folder.Path() / "empty", {{"k", "ä"}}, "ISO-8859-1");
    EXPECT_THAT(Last().body, HasSubstr("\r\n\r\n\xe4\r\n"));
    EXPECT_THROW(web.HttpUploadFile(url, folder.Path() / "missing", {}), std::runtime_error);
    EXPECT_EQ(peer.Requests().size(), 2u);
}

TEST_F(Sugar, KeepsCookiesOnlyInAJar) {
    peer.Answer("/login", {.headers = {{"Set-Cookie", "session=7"}}});
    for (const bool withJar : {false, true}) {
        if (withJar) web.SetCookie(std::make_shared<CookieJar>());
        web.HttpPost(peer.Url("/login"), "me");
        web.HttpGet(url);
        EXPECT_EQ(Last().Header("Cookie").value_or(""), withJar ? "session=7" : "");
    }
}

TEST_F(Sugar, FollowsRedirectsUnlessToldNotTo) {
    peer.Answer("/old", {.body = "moved", .status = 302, .headers = {{"Location", "/echo"}}});
    EXPECT_EQ(web.HttpPost(peer.Url("/old"), "x"), "好");
    web.SetIsAllowAutoRedirect(false);
    EXPECT_EQ(web.HttpPost(peer.Url("/old"), "x"), "moved");
    EXPECT_EQ(web.HttpGet(peer.Url("/old")), "好");
}

TEST_F(Sugar, FailuresAreThrownExceptForImages) {
    for (const int status : {404, 500}) {
        peer.Answer("/bad", {.status = status});
        EXPECT_THAT([&] { web.HttpGet(peer.Url("/bad")); },
                    Throws<WebError>(testing::Field(&WebError::status, status)));
    }
    EXPECT_THROW(web.HttpGet(fmt::format("http://127.0.0.1:{}/", UnusedPort{LoopbackPeer::tcp}.Port())), WebError);
    EXPECT_FALSE(web.GetResponseImage(peer.Url("/bad")));
    EXPECT_EQ(std::string(std::istreambuf_iterator(*web.GetResponseImage(url)), {}), "好");

    peer.Answer("/slow", {.holdAfter = 0});
    web.SetTimeOut(50);
    EXPECT_THROW(web.HttpPost(peer.Url("/slow"), "x"), WebError);
}

TEST_F(Sugar, RefusesACertificateThatNobodyVouchesFor) {
    const UntrustedServer server;
    WebRequestSugar::SetCertificatePolicy();
    EXPECT_THAT([&] { web.HttpGet(server.Url()); }, ThrowsMessage<WebError>(HasSubstr("certificate")));
}

TEST_F(Sugar, ReadsPagesWithPatterns) {
    const std::string page = "<TITLE>Höhle</TITLE><p>" + std::string(500'000, 'x') + "</p>";
    const std::pair<const char*, const char*> cases[] = {
        {"<title>(.*?)</title>", "Höhle"}, {"H(Ö)", "ö"}, {"<title>", ""}, {"<h1>(.*)", ""}, {"(q)|(<p>)", ""}};
    for (const auto& [pattern, group] : cases) EXPECT_EQ(web.GetStringByRegex(page, pattern), group) << pattern;
    EXPECT_EQ(web.GetStringByRegex(page, "<p>(.*)</p>").size(), 500'000u);
    EXPECT_TRUE(web.VerifyResponseHtml(page, "TITLE"));
    EXPECT_FALSE(web.VerifyResponseHtml(page, "title"));
    EXPECT_THROW(web.VerifyResponseHtml(page, "("), std::invalid_argument);
}

TEST_F(Sugar, CarriesTheBlockingCallsToTheGameServer) {
    BuildSettings::Override(fmt::format(R"({{"hosts": {{"domesticFormal": "{}"}}}})", peer.Host()));
    APP::Ins().httpAddress = HttpServerAddress::domesticFormal;
    peer.On("/api/x", [](const auto& request) { return HttpPeer::Reply{request.method + request.body}; });
    EXPECT_EQ(HTTP::Ins().HttpGet("/x"), "GET");
    EXPECT_EQ(HTTP::Ins().HttpPost("/x", "{}"), "POST{}");
    EXPECT_FALSE(Last().Header("signature"));
}

TEST(HttpEngine, SendsOneRequestAtATime) {
    using enum HTTP_REQUEST_TYPE;
    HttpPeer peer;
    Driver game;
    peer.On("/echo",
            [](const auto& request) { return HttpPeer::Reply{request.method + request.target + request.body}; });
    const std::string url = peer.Url("/echo");
    std::vector<std::string> heard;
    const auto hear = [&](const std::string& text) { heard.push_back(text); };
    HttpEngine engine;
    const auto idle = [&] { return !engine.Processing(); };

    engine.SendRequest(Post, url, hear, "");
    EXPECT_TRUE(idle());
    engine.SendRequest(Get, peer.Url("/missing"), hear);
    engine.SendRequest(Get, url, hear, "dropped");
    ASSERT_TRUE(game.WaitUntil(idle));

    engine.SendRequest(
        Get, url,
        [&](const std::string& text) {
            hear(text);
            engine.SendRequest(Post, url, hear, "{}");
        },
        "a=1");
    ASSERT_TRUE(game.WaitUntil(idle));
    EXPECT_THAT(heard, ElementsAre("GET/echo?a=1", "POST/echo{}"));
    EXPECT_EQ(peer.Requests().back().Header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_THAT(game.LogLines(), testing::IsEmpty());
}

}  // namespace
