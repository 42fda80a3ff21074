/*
 * Sends real requests through WebClient and UrlLoad to small HTTP servers on this machine and
 * checks both the replies and what the servers received. The Web fixture holds one server and one
 * running game. A test first tells the server what to answer, then sends, either blocking with
 * Fetch() or through a future with Send(). Answers with holdAfter stay unfinished until Release(),
 * which lets a test look at a request that is still under way.
 */
#include <future>

#include "engine/audio/audio_clip.h"
#include "engine/core/files.h"
#include "engine/net/url_load.h"
#include "engine/net/web_client.h"
#include "engine/render/texture.h"
#include "support/driver.h"
#include "support/http_peer.h"
#include "support/loopback_peer.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

namespace {

struct Web : testing::Test {
    // Turns the callback into a future. The promise is shared because the callback outlives this
    // call. Tests block in get() without stepping a frame, so the reply has to be delivered from
    // another thread than the test's.
    std::future<WebReply> Send(WebRequest request) {
        auto promise = std::make_shared<std::promise<WebReply>>();
        WebClient::Send(std::move(request), [promise](WebReply reply) { promise->set_value(std::move(reply)); });
        return promise->get_future();
    }
    // Runs the game until the server has noted a request for the path, whether or not it has been
    // answered.
    bool Arrived(std::string_view path) {
        return game.WaitUntil([&] { return !peer.Requests(path).empty(); });
    }
    bool Finished(const UrlLoad& load) {
        return game.WaitUntil([&] { return load.Done(); });
    }

    // Declared before the game and so destroyed after it: the server is still there while the game
    // shuts down.
    HttpPeer peer;
    Driver game;
};

}  // namespace

TEST_F(Web, SendsExactlyWhatItIsGiven) {
    peer.Answer("/put%20here", {.body = "made", .status = 201});
    // The length is given because the body holds a zero byte, at which a plain literal would end.
    const std::string body("a\0b", 3);
    const WebReply reply = WebClient::Fetch(
        {.url = peer.Url("/put here?x=1"), .method = "PUT", .headers = {{"b", "2"}, {"a", ""}}, .body = body});

    EXPECT_TRUE(reply.Succeeded());
    EXPECT_EQ(reply.body, "made");
    const auto request = peer.Requests().at(0);
    EXPECT_EQ(request.method + ' ' + request.target, "PUT /put%20here?x=1");
    EXPECT_EQ(request.body, body);
    // The order matters too: the given headers stay as listed, b before a, and the one with an
    // empty value is still sent.
    EXPECT_THAT(request.headers, ElementsAre(Pair("Host", peer.Host()), Pair("b", "2"), Pair("a", ""),
                                             Pair("Connection", "close"), Pair("Content-Length", "3")));
}

TEST_F(Web, ASilentServerHoldsUpNeitherTheCallerNorOtherRequests) {
    peer.Answer("/slow", {.body = "late", .holdAfter = 0});
    peer.Answer("/quick", {.body = "soon"});
    // The body is 4 MiB, so the upload too must not hold up the quick request.
    auto slow = Send({.url = peer.Url("/slow"), .method = "POST", .body = std::string(4 << 20, 'x')});
    EXPECT_EQ(Send({.url = peer.Url("/quick")}).get().body, "soon");
    // A wait of zero only looks: the slow reply must still be open after the quick one has come.
    EXPECT_EQ(slow.wait_for(0s), std::future_status::timeout);
    peer.Release();
    EXPECT_EQ(slow.get().body, "late");
}

TEST_F(Web, EveryFailureIsAnErrorWithoutABody) {
    // A real file, so that a client which followed a file address, directly or by redirect, would
    // return a body and fail the test.
    Files::Write(Engine::DataFolder() / "secret", "secret");
    const std::string secret = "file://" + (Engine::DataFolder() / "secret").string();
    peer.Answer("/cut", {.raw = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf"});
    peer.Answer("/noise", {.raw = "\x01\x02 nonsense"});
    peer.Answer("/silent", {.holdAfter = 0});
    // One byte more than the replyLimit of 1000 used below.
    peer.Answer("/large", {.body = std::string(1001, 'x')});
    peer.Answer("/to-file", {.status = 302, .headers = {{"Location", secret}}});
    peer.Answer("/circle", {.status = 302, .headers = {{"Location", "/circle"}}});
    const UnusedPort nobody{LoopbackPeer::tcp};
    const WebRequest requests[] = {
        {.url = peer.Url("/cut")},
        {.url = peer.Url("/noise")},
        {.url = peer.Url("/silent"), .timeout = 50ms},
        {.url = peer.Url("/large"), .replyLimit = 1000},
        {.url = peer.Url("/to-file")},
        {.url = peer.Url("/circle")},
        {.url = fmt::format("http://127.0.0.1:{}/", nobody.Port())},
        {.url = secret},
        {.url = "/no/host"},
        {.url = peer.Host() + "/never"},
        {.url = peer.Url("/never"), .headers = {{"a", "1\r\nb: 2"}}},
        {.url = peer.Url("/never"), .method = "GET / HTTP/1.1\r\n"},
    };
    // The blocking and the callback way must fail alike, with an error set and no part of the body
    // left, not even the "half" that did arrive.
    for (const WebRequest& request : requests) {
        for (const WebReply& reply : {WebClient::Fetch(request), Send(request).get()}) {
            EXPECT_NE(reply.error, "") << request.url;
            EXPECT_EQ(reply.body, "") << request.url;
        }
    }
    // The address without a scheme and the line breaks in a header or method must be refused
    // before anything is sent.
    EXPECT_TRUE(peer.Requests("/never").empty());
}

// The server sets key=1 on /in and /home answers with the cookie it got. Without a jar the cookie
// is lost even within one redirect; with one it is sent along and kept for the later request.
TEST_F(Web, FollowsRedirectsWithItsCookiesOnlyWhenAsked) {
    peer.Answer("/in", {.status = 302, .headers = {{"Location", "/home"}, {"Set-Cookie", "key=1"}}});
    peer.On("/home", [](const auto& request) { return HttpPeer::Reply{request.Header("Cookie").value_or("none")}; });
    const auto jar = std::make_shared<CookieJar>();

    EXPECT_EQ(WebClient::Fetch({.url = peer.Url("/in"), .followRedirects = false}).status, 302);
    EXPECT_EQ(WebClient::Fetch({.url = peer.Url("/in")}).body, "none");
    EXPECT_EQ(WebClient::Fetch({.url = peer.Url("/in"), .cookies = jar}).body, "key=1");
    EXPECT_EQ(Send({.url = peer.Url("/home"), .cookies = jar}).get().body, "key=1");
}

TEST_F(Web, StreamsBothWaysAndAsksForLengthsAndRanges) {
    const std::string large(100'000, 'z');
    peer.Answer("/file", {.body = large, .status = 206});
    EXPECT_EQ(WebClient::Fetch({.url = peer.Url("/file"), .method = "HEAD"}).contentLength, 100'000);

    // The callback returns the number of bytes it put in the buffer, and zero ends the upload. The
    // count is compared before it drops, so 3, 2 and 1 give a byte each and 0 ends it: "ppp".
    int piecesLeft = 3;
    std::string streamed;
    // The reply has 100,000 bytes against a limit of 10, so the limit does not apply to what is
    // handed to onData.
    const WebReply reply = WebClient::Fetch({
        .url = peer.Url("/file"),
        .method = "POST",
        .readBody = [&](std::span<char> buffer) { return buffer[0] = 'p', std::size_t(piecesLeft-- > 0); },
        .replyLimit = 10,
        .onData = [&](const WebReply& head, std::string_view piece) { return streamed += piece, head.status == 206; },
    });
    EXPECT_TRUE(reply.Succeeded());
    EXPECT_EQ(streamed, large);
    EXPECT_EQ(peer.Requests().at(1).body, "ppp");

    // The start is beyond 32 bits and must not be cut short on its way into the header.
    WebClient::Fetch({.url = peer.Url("/file"), .rangeStart = 5'000'000'000});
    EXPECT_EQ(peer.Requests().at(2).Header("Range"), "bytes=5000000000-");
}

TEST_F(Web, UsesAGivenProxyButNotTheSystemsForThisMachine) {
    HttpPeer proxy;
    setenv("http_proxy", proxy.Url("").c_str(), 1);
    // Without this, an exemption from the environment could be what keeps the first request off
    // the proxy.
    unsetenv("no_proxy");
    WebClient::Fetch({.url = peer.Url("/direct")});
    // The .invalid domain never resolves, so this request can only arrive through the proxy, which
    // gets the whole address as its target.
    WebClient::Fetch({.url = "http://far.invalid/page", .proxy = proxy.Host()});
    unsetenv("http_proxy");
    EXPECT_EQ(peer.Requests().size(), 1u);
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_EQ(proxy.Requests()[0].target, "http://far.invalid/page");
}

TEST_F(Web, QuittingDeliversWhatIsAnsweredAndGivesUpOnTheRest) {
    peer.Answer("/silent", {.holdAfter = 0});
    peer.Answer("/last", {.body = "bye"});
    auto silent = Send({.url = peer.Url("/silent")});
    // Fetch() blocks its caller, so it needs a thread of its own; quitting has to wake it too.
    auto blocking = std::async(std::launch::async, [&] { return WebClient::Fetch({.url = peer.Url("/silent")}); });
    auto last = Send({.url = peer.Url("/last")});
    game.Quit();

    EXPECT_EQ(last.get().body, "bye");
    EXPECT_THAT(silent.get().error, HasSubstr("quitting"));
    EXPECT_THAT(blocking.get().error, HasSubstr("quitting"));
    // After quitting, a new request still gets its reply, the same error, so nobody waits forever.
    EXPECT_THAT(Send({.url = peer.Url("/last")}).get().error, HasSubstr("quitting"));
}

TEST_F(Web, ACancelledRequestEnds) {
    peer.Answer("/silent", {.holdAfter = 0});
    std::stop_source stop;
    auto reply = Send({.url = peer.Url("/silent"), .cancel = stop.get_token()});
    // Makes sure that the request is already with the server, so the stop ends a waiting transfer
    // and not one that has yet to begin.
    ASSERT_TRUE(Arrived("/silent"));
    stop.request_stop();
    EXPECT_EQ(reply.get().error, "Cancelled");
}

TEST_F(Web, UrlLoadReadsFilesAndAssetsButNothingAboveTheAssets) {
    // The name holds a real space and a literal "%20", so it is found only if the path is taken as
    // it stands, without decoding. Text() also drops the byte order mark written below.
    const auto file = Engine::DataFolder() / "a b%20.txt";
    Files::Write(file, "\xEF\xBB\xBFtext");
    EXPECT_EQ(UrlLoad("file:///" + file.string()).Text(), "text");
    // The same address inside a WebRequest is an error: it goes the way of web requests, which do
    // not read files.
    EXPECT_NE(UrlLoad(WebRequest{"file:///" + file.string()}).Error(), "");
    EXPECT_NE(UrlLoad("file:///" + file.string() + ".missing").Error(), "");
    EXPECT_NE(UrlLoad(UrlLoad::PackagedRoot() + "../CMakeLists.txt").Error(), "");

    const UrlLoad sound(UrlLoad::PackagedRoot() + "Source/beat.ogg");
    EXPECT_TRUE(sound.AsClip());
    EXPECT_FALSE(sound.AsTexture());
}

TEST_F(Web, UrlLoadReportsProgressAndTakesAnErrorPageForAnError) {
    // The zeros after the picture make the body longer than the 5,000 bytes sent before the hold.
    // Decoding must ignore them.
    const std::string picture = Bitmap({3, 2}).EncodePng() + std::string(10'000, '\0');
    peer.Answer("/picture", {.body = picture, .holdAfter = 5'000});
    peer.Answer("/gone", {.body = "sorry", .status = 404});

    const UrlLoad load(peer.Url("/picture"));
    ASSERT_TRUE(game.WaitUntil([&] { return load.Progress() > 0; }));
    // About 5,000 of a little over 10,000 bytes can have come, so progress stays near a half at
    // most, and Bytes() is empty until the load is done.
    EXPECT_LT(load.Progress(), 0.6f);
    EXPECT_EQ(load.Bytes(), "");
    peer.Release();
    ASSERT_TRUE(Finished(load));
    EXPECT_EQ(load.AsTexture()->Extent(), Vec2(3, 2));

    const UrlLoad gone(peer.Url("/gone"));
    ASSERT_TRUE(Finished(gone));
    EXPECT_THAT(gone.Error(), HasSubstr("404"));
    // The server did send "sorry", but the text of an error page must not pass for content.
    EXPECT_EQ(gone.Bytes(), "");
}
