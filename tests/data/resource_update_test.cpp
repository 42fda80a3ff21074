/*
 * Runs the resource update against a local HTTP peer and compares what was requested, what was
 * logged and which bytes ended up on disk. Publish sets the manifest and honest answers, Spoil or
 * CutAfter then replaces the answers for one file, and Update runs one update to its end. An
 * unfinished download lives beside its target under the name plus .bmp, and a later run resumes it
 * with a Range request. The last tests drive MyHttp directly, without a manifest.
 */
#include <gmock/gmock.h>

#include "data/config/my_http.h"
#include "data/config/version_manager.h"
#include "engine/core/digest.h"
#include "engine/core/files.h"
#include "framework/build_settings.h"
#include "framework/toolbox/file_utils.h"
#include "framework/utils/path_utils.h"
#include "support/driver.h"
#include "support/http_peer.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Reply = HttpPeer::Reply;
using Request = HttpPeer::Request;

/// Bytes in which any shift or swap shows.
std::string Content(int version, std::size_t size = 5000) {
    // Each piece holds the version and its own offset: version 1 begins "1:0;1:4;1:8;1:12;". A
    // shorter size gives a prefix of a longer one, which is how the tests build partial files.
    std::string bytes;
    while (bytes.size() < size) bytes += fmt::format("{}:{};", version, bytes.size());
    return bytes.substr(0, size);
}

// Answers "bytes=100-" with the content from offset 100 and status 206; stoul stops at the dash.
// An offset equal to the size gives an empty body, but a larger one makes substr throw.
Reply Serve(const Request& request, const std::string& content) {
    const auto range = request.Header("Range");
    if (!range) return {content};
    return {content.substr(std::stoul(range->substr(range->find('=') + 1))), 206};
}

class ResourceUpdate : public testing::Test {
protected:
    ResourceUpdate() {
        BuildSettings::Override(fmt::format(R"({{"resourceUrl": "{}", "resourceManifest": "map"}})", peer.Url("/")));
    }

    void Publish(const std::vector<std::pair<std::string, std::string>>& files) {
        ResourceManifest manifest;
        for (const auto& [name, content] : files) {
            manifest.Add(name, {Md5::Hex(Md5::Of(content), "-"), std::to_string(content.size())});
            // The handler copies the content, because it outlives the list that the caller passed
            // in.
            peer.On("/Android/" + name, [content](const Request& request) { return Serve(request, content); });
        }
        peer.Answer("/Android/map", {manifest.Xml()});
    }
    /// Lets the server spoil its answers to the GETs of one file.
    void Spoil(const std::string& name, const std::string& content, std::function<void(Reply&)> spoil) {
        // This replaces the handler that Publish set, so a new Publish makes the file's answers
        // honest again. HEAD stays unspoiled, so the client still learns the true size.
        peer.On("/Android/" + name, [=](const Request& request) {
            Reply reply = Serve(request, content);
            if (request.method == "GET") spoil(reply);
            return reply;
        });
    }
    void CutAfter(const std::string& name, const std::string& content, std::size_t bytes) {
        Spoil(name, content, [bytes](Reply& reply) {
            // The header promises the whole remainder while the body stops early, so the client
            // sees the connection end before the announced length.
            reply.raw = fmt::format("HTTP/1.1 206 Cut\r\nContent-Length: {}\r\n\r\n{}", reply.body.size(),
                                    reply.body.substr(0, bytes));
        });
    }

    void Start() {
        // The log is cleared first because Update stops waiting at any error it finds there, and
        // one left from an earlier run would end the wait at once.
        game.ClearLog();
        requestsBefore = peer.Requests().size();
        completed = false;
        VersionManager::Ins().Update(7, [this] { completed = true; });
    }
    /// Whether it completed; it logs an error when it does not.
    bool Update() {
        Start();
        EXPECT_TRUE(game.WaitUntil([&] { return completed || !game.LogLines(LogLevel::error).empty(); }));
        return completed;
    }
    /// The files that the last update asked for, each with its range.
    std::vector<std::string> Fetched() const {
        std::vector<std::string> fetched;
        const std::vector<Request> requests = peer.Requests();
        // Requests made before Start are skipped by their count. Those without a Range, such as
        // the one for the manifest, are left out.
        for (const Request& request : std::span(requests).subspan(requestsBefore)) {
            const auto range = request.Header("Range");
            if (range) fetched.push_back(request.target.substr(strlen("/Android/")) + " " + *range);
        }
        return fetched;
    }
    std::optional<std::string> Local(const std::string& name) const { return Files::Read(folder + name); }

    // Members are destroyed in reverse order, so this flag and the peer outlive the game whose
    // callbacks use them. C++20 initialises the flag to false, on which the tests that call MyHttp
    // without Start rely.
    std::atomic<bool> completed;
    HttpPeer peer;
    Driver game;
    const std::string folder = PathUtils::ABPath();
    std::size_t requestsBefore = 0;
};

TEST_F(ResourceUpdate, FetchesEverythingOnceAndThenOnlyWhatDiffers) {
    Publish({{"z", Content(1)}, {"ui/a", Content(2)}, {"empty", ""}, {"b", Content(3)}, {"c", Content(4)}});
    ASSERT_TRUE(Update());
    // Files are requested in the order of the manifest, not by name. The file named "empty" gets
    // no ranged request, yet it must exist afterwards.
    EXPECT_THAT(Fetched(), ElementsAre("z bytes=0-", "ui/a bytes=0-", "b bytes=0-", "c bytes=0-"));
    EXPECT_EQ(Local("ui/a"), Content(2));
    EXPECT_EQ(Local("empty"), "");
    EXPECT_EQ(VersionManager::Ins().Version(), 7);

    ASSERT_TRUE(Update());
    EXPECT_TRUE(game.Logged("DownLoadRes : needupdate  0 file"));
    EXPECT_FALSE(game.Logged("XmlDoc.Save:"));

    // One file changes on the server, one vanishes locally and one is damaged locally. The
    // manifest entries of b and c are the same as before, so only a look at the disk can show that
    // they need fetching.
    Publish({{"z", Content(5)}, {"ui/a", Content(2)}, {"b", Content(3)}, {"c", Content(4)}});
    std::filesystem::remove(folder + "b");
    Files::Write(folder + "c", "damaged");
    ASSERT_TRUE(Update());
    EXPECT_THAT(Fetched(), ElementsAre("z bytes=0-", "b bytes=0-", "c bytes=0-"));
    EXPECT_EQ(Local("z"), Content(5));
    EXPECT_FALSE(FileUtils::ReadMD5File(folder + "VersionMD5.xml").Find("empty"));
}

TEST_F(ResourceUpdate, CutAgainAndAgainItEndsWithTheRightBytes) {
    Publish({{"a", Content(1)}, {"b", Content(2)}});
    ASSERT_TRUE(Update());

    // Both change and keep their size, and the manifest is saved before either has arrived.
    Publish({{"a", Content(3)}, {"b", Content(4)}});
    std::size_t arrived = 0;
    // The cuts add up to 0, 1, 1024, 3524 and 4999 bytes, so each run must resume where the last
    // one stopped, and the final run lacks a single byte.
    for (const std::size_t bytes : {0, 1, 1023, 2500, 1475}) {
        CutAfter("a", Content(3), bytes);
        EXPECT_FALSE(Update());
        // The failure of a ends the run, so b is not requested.
        EXPECT_THAT(Fetched(), ElementsAre(fmt::format("a bytes={}-", arrived)));
        // The increment inside the expectation also sets the offset that the next round expects in
        // its Range.
        EXPECT_EQ(Local("a.bmp"), Content(3, arrived += bytes));
        // The old file stays in place until its replacement is complete.
        EXPECT_EQ(Local("a"), Content(1));
    }
    Publish({{"a", Content(3)}, {"b", Content(4)}});
    ASSERT_TRUE(Update());
    EXPECT_THAT(Fetched(), ElementsAre("a bytes=4999-", "b bytes=0-"));
    EXPECT_EQ(Local("a"), Content(3));
    EXPECT_EQ(Local("b"), Content(4));
    EXPECT_FALSE(Local("a.bmp"));
}

TEST_F(ResourceUpdate, MakesTheBestOfWhateverPartialFileItFinds) {
    // A complete partial file needs no request. One that is too long, or has the right length but
    // wrong bytes, is started over. A wrong beginning of 100 bytes shows only once the rest has
    // arrived, so the same update fetches twice. In the last case the server ignores the Range and
    // sends everything, which must not be appended to the 100 bytes.
    const struct {
        std::string partial;
        bool rangeIgnored;
        std::vector<std::string> fetched;
    } cases[] = {
        {Content(1), false, {}},
        {Content(1, 6000), false, {"a bytes=0-"}},
        {Content(2), false, {"a bytes=0-"}},
        {Content(2, 100), false, {"a bytes=100-", "a bytes=0-"}},
        {Content(1, 100), true, {"a bytes=100-"}},
    };
    for (const auto& [partial, rangeIgnored, fetched] : cases) {
        Publish({{"a", Content(1)}});
        if (rangeIgnored) peer.Answer("/Android/a", {Content(1)});
        std::filesystem::remove(folder + "a");
        Files::Write(folder + "a.bmp", partial);
        ASSERT_TRUE(Update());
        EXPECT_EQ(Fetched(), fetched);
        EXPECT_EQ(Local("a"), Content(1));
    }
}

TEST_F(ResourceUpdate, AWrongAnswerNeverBecomesTheFile) {
    const std::string begun = Content(1, 100);
    // The first reply answers the HEAD and the next one the GET. A refusal before any usable bytes
    // arrive keeps the 100 begun bytes for a later try, while content that proves wrong discards
    // them. With too many bytes, 5000 are sent as the remainder after 100, which makes 5100.
    const struct {
        const char* story;
        std::vector<Reply> replies;
        std::string partialLeft;
    } cases[] = {
        {"HEAD fails", {{.status = 404}}, begun}, {"no length", {{.raw = "HTTP/1.1 200 OK\r\n\r\n"}}, begun},
        {"another length", {{"short"}}, begun},   {"GET fails", {{Content(1)}, {"Sorry", 503}}, begun},
        {"other bytes", {{Content(2)}}, ""},      {"too many bytes", {{Content(1)}, {Content(1), 206}}, ""},
    };
    Publish({{"a", Content(1)}});
    for (const auto& [story, replies, partialLeft] : cases) {
        // Written anew for each case, because the one before may have discarded it.
        Files::Write(folder + "a.bmp", begun);
        peer.OnEach("/Android/a", replies);
        EXPECT_FALSE(Update()) << story;
        EXPECT_FALSE(Local("a")) << story;
        EXPECT_EQ(Local("a.bmp"), partialLeft) << story;
    }
}

TEST_F(ResourceUpdate, StopsWithoutAReadableManifest) {
    EXPECT_FALSE(Update());
    EXPECT_TRUE(game.Logged("DownMap error:"));
    peer.Answer("/Android/map", {"<Files><File"});
    EXPECT_FALSE(Update());
    // A manifest that cannot be parsed must not be saved as the local one, against which later
    // updates compare.
    EXPECT_FALSE(Local("VersionMD5.xml"));
}

TEST_F(ResourceUpdate, RefusesNamesThatAreNotItsOwn) {
    // The names climb out of the folder directly or through a subfolder, are absolute even though
    // they lie inside it, or collide with the partial file of a.
    Publish({{"../out", "x"}, {"a/../../out", "x"}, {folder + "abs", "x"}, {"a.bmp", "x"}, {"", "x"}, {"a", "good"}});
    // Update would stop waiting at the first logged error, but here errors are expected and the
    // run must still complete.
    Start();
    ASSERT_TRUE(game.WaitUntil([&] { return completed.load(); }));
    EXPECT_THAT(Fetched(), ElementsAre("a bytes=0-"));
    EXPECT_EQ(game.LogLines(LogLevel::error).size(), 4u);
    EXPECT_FALSE(Local("../out.bmp"));
}

TEST_F(ResourceUpdate, QuittingEndsADownloadThatHangs) {
    Publish({{"a", Content(1)}});
    Spoil("a", Content(1), [](Reply& reply) { reply.holdAfter = 2000; });
    Start();
    // Waiting for progress makes sure that the quit comes in the middle of the transfer.
    ASSERT_TRUE(game.WaitUntil([&] { return MyHttp::progress > 0; }));
    game.Quit();
    EXPECT_FALSE(completed);
    // How much was saved depends on timing, so only its being a correct beginning is checked.
    EXPECT_THAT(Content(1), testing::StartsWith(*Local("a.bmp")));
}

TEST_F(ResourceUpdate, ADownloadThatIsClosedGoesOnLater) {
    Publish({{"a.assetbundle", Content(1)}});
    const std::string url = peer.Url("/Android/a.assetbundle");
    // The progress callback closes the download at its first call, after 1024 bytes. That is 1024
    // of 5000, or 20.48 percent, and completion must not be reported.
    MyHttp::Download(
        url, folder, "a", [] { ADD_FAILURE() << "completed"; }, [](auto&&...) { MyHttp::Close(); });
    ASSERT_TRUE(game.WaitUntil(MyHttp::isStop));
    EXPECT_EQ(Local("a.bmp"), Content(1, 1024));
    EXPECT_FLOAT_EQ(MyHttp::GetCurrentProgress(peer.Url("/Android/"), folder, "a"), 20.48f);

    std::vector<std::int64_t> steps;
    MyHttp::Download(
        url, folder, "a", [&] { completed = true; },
        [&](const std::string&, float, std::int64_t soFar, std::int64_t) { steps.push_back(soFar); });
    ASSERT_TRUE(game.WaitUntil([&] { return completed.load(); }));
    // Progress counts the bytes already on disk, so it goes on from 1024 in steps of 1024, and the
    // last step is the remaining 904.
    EXPECT_THAT(steps, ElementsAre(2048, 3072, 4096, 5000));
    EXPECT_EQ(Local("a"), Content(1));
    EXPECT_THAT(game.LogLines(LogLevel::error), IsEmpty());

    // Under its .assetbundle name the finished file counts as fully loaded.
    std::filesystem::rename(folder + "a", folder + "a.assetbundle");
    EXPECT_EQ(MyHttp::GetCurrentProgress("", folder, "a"), 100);
}

TEST_F(ResourceUpdate, ResumesBeyondFourGigabytes) {
    Files::Write(folder + "huge.bmp", "");
    // The size lies above 2^32, so an offset cut to 32 bits would ask for byte 705032704 instead.
    // The server then adds the 3 bytes of "end".
    std::filesystem::resize_file(folder + "huge.bmp", 5'000'000'000);  // A hole, which takes no room.
    peer.OnEach("/Android/huge", {{.raw = "HTTP/1.1 200 OK\r\nContent-Length: 5000000003\r\n\r\n"}, {"end", 206}});
    MyHttp::Download(
        peer.Url("/Android/huge"), folder, "huge", [&] { completed = true; }, nullptr);
    ASSERT_TRUE(game.WaitUntil([&] { return completed.load(); }));
    EXPECT_THAT(Fetched(), ElementsAre("huge bytes=5000000000-"));
    EXPECT_EQ(std::filesystem::file_size(folder + "huge"), 5'000'000'003u);
}

}  // namespace
