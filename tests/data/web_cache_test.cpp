/*
 * Exercises the loading of pictures, sounds, models and texts by URL, and the cache that keeps
 * downloads on disk. Each test prepares answers on the rig's peer, starts a load, and lets the
 * game settle before it looks at the element, the log and the cache folder. Cached files are named
 * by a hash of their URL, or by a given name for models, so a repeated load can be told from a new
 * one by its requests and files.
 */
#include <gmock/gmock.h>

#include "data/web/load_utils.h"
#include "data/web/www_engine.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/net/url_load.h"
#include "engine/ui/image.h"
#include "support/client_rig.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

struct WebCache : testing::Test {
    /// Every file in the cache, by its path there.
    static std::vector<std::string> Kept() {
        std::vector<std::string> files;
        // Walking the whole data folder rather than the cache alone means that a file written
        // outside the cache shows up too, with a path that begins with "..".
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Engine::DataFolder())) {
            if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(WWWEngine::Path()));
        }
        return files;
    }
    static std::string Hash(const std::string& url) { return std::to_string(WWWEngine::UrlHash(url)); }

    // Declared before the image, because the scene object can be created only once the game
    // exists.
    ClientRig game;
    Image& image = SceneObject::Create("image").Add<Image>();
};

}  // namespace

TEST_F(WebCache, NamesItsFilesByAHashOfUtf16Units) {
    EXPECT_EQ(WWWEngine::UrlHash("abc"), 1099313834);
    EXPECT_EQ(WWWEngine::UrlHash(""), 371857150);
    // The accented letter is one UTF-16 unit and the emoji a surrogate pair, so three units are
    // hashed, not two characters or six UTF-8 bytes. A changed hash would no longer find the files
    // already cached.
    EXPECT_EQ(WWWEngine::UrlHash("é😀"), 923813316);
}

TEST_F(WebCache, APictureIsFetchedOnce) {
    const std::string url = game.peer.Url("/avatar");
    // The second picture has another size, so a second fetch would show in the sprite's extent.
    game.peer.OnEach("/avatar", {{Bitmap({3, 2}).EncodePng()}, {Bitmap({9, 9}).EncodePng()}});
    for (int time = 0; time < 2; ++time) {
        image.sprite = nullptr;
        LoadUtils::SetImage(url, image);
        game.Settle();
        ASSERT_TRUE(image.sprite);
        EXPECT_EQ(image.sprite->Extent(), Vec2(3, 2));
    }
    EXPECT_THAT(Kept(), ElementsAre("ImageCache/" + Hash(url)));
}

TEST_F(WebCache, AFailedPictureChangesNothingAndOneForADestroyedElementHarmsNothing) {
    const std::string local = "file://" + (Files::ProgramFolder() / "assets/Source/beat.ogg").string();
    game.peer.Answer("/text", {"no picture"});
    game.peer.Answer("/to-file", {.status = 302, .headers = {{"Location", local}}});
    // These fail while loading: a missing page, a redirect to a local file, that local file
    // itself, and a text that merely starts like a web address.
    for (const std::string& url :
         {game.peer.Url("/missing"), game.peer.Url("/to-file"), local, std::string("httpish")}) {
        game.ClearLog();
        WWWEngine::SetGameAsyncImage(image, url);
        game.Settle();
        EXPECT_TRUE(game.Logged("LoadWebImage error:")) << url;
    }
    // This answer does arrive but is no picture, so it fails at decoding with a message of its
    // own, and must not be cached either.
    LoadUtils::SetImage(game.peer.Url("/text"), image);
    game.Settle();
    EXPECT_TRUE(game.Logged("LoadWebImage Texture2D null"));
    EXPECT_FALSE(image.sprite);
    EXPECT_THAT(Kept(), IsEmpty());

    game.ClearLog();
    // The reply is held until Release, so the element is destroyed while its picture is still on
    // the way.
    game.peer.Answer("/late", {.body = Bitmap({1, 1}).EncodePng(), .holdAfter = 0});
    LoadUtils::SetImage(game.peer.Url("/late"), image);
    image.Owner().Destroy();
    game.Step();
    game.peer.Release();
    game.Settle();
    EXPECT_THAT(game.LogLines(LogLevel::warning), IsEmpty());
}

TEST_F(WebCache, APackagedPictureStaysInItsFolder) {
    // The extension is optional, and a path that climbs out of the given folder finds nothing.
    const std::pair<const char*, bool> names[] = {
        {"gold", true}, {"gold.png", true}, {"", false}, {"nothing", false}, {"../UI/panel", false}};
    for (const auto& [name, found] : names) {
        image.sprite = nullptr;
        LoadUtils::SetImage(name, image, "Texture/Icon/");
        EXPECT_EQ(image.sprite, found ? Resources::Load<Sprite>("Texture/Icon/gold") : nullptr) << name;
    }

    game.AddAsset("sheet.svg",
                  R"(<svg width="8" height="8" viewBox="0 0 8 8"><g id="dot"><circle cx="4" cy="4" r="3"/></g></svg>)");
    LoadUtils::SetChildImage(image, "sheet", "dot");
    // A sheet that does not exist is logged and leaves the sprite from the call before in place.
    LoadUtils::SetChildImage(image, "nowhere", "dot");
    EXPECT_TRUE(image.sprite);
    EXPECT_THAT(game.LogLines(LogLevel::warning), ElementsAre("SetChildImage url error:nowhere"));
}

TEST_F(WebCache, SoundsThatLoadTogetherKeepTheirOwnSuffixes) {
    game.peer.Answer("", {Resources::Load<AudioClip>("Source/beat")->content});
    const std::string first = game.peer.Url("/a.ogg"), second = game.peer.Url("/b.x/y");
    auto& source = image.Owner().Add<AudioSource>();
    for (int time = 0; time < 2; ++time) {
        // Both loads start before either can finish, so each must carry its own suffix rather than
        // share one.
        for (const std::string& url : {first, second}) WWWEngine::LoadMusicByUrl(url, source);
        game.Settle();
    }
    EXPECT_EQ(game.sounds.size(), 4u);
    // Two rounds of two sounds play four times, but the second round comes from the cache.
    EXPECT_EQ(game.peer.Requests().size(), 2u);
    // The slash in the suffix "x/y" becomes an underscore, as it would otherwise name a subfolder.
    EXPECT_THAT(Kept(),
                UnorderedElementsAre("AudioCache/" + Hash(first) + ".ogg", "AudioCache/" + Hash(second) + ".x_y"));
}

TEST_F(WebCache, ADownloadIsWrittenOnlyWhenWholeAndInsideItsFolder) {
    game.peer.Answer("/whole", {"content"});
    // Nine bytes are promised and four are sent. This download uses the name of the whole one
    // before it, whose content must survive.
    game.peer.Answer("/cut", {.raw = "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf"});
    float progress = 0;
    for (const auto& [path, name] :
         {std::pair{"/whole", "model"}, {"/cut", "model"}, {"/missing", "other"}, {"/whole", "../out"}}) {
        const Routine download = WWWEngine::Ins().StartRoutine(
            WWWEngine::LoadModel(game.peer.Url(path), name, [&](const UrlLoad& load) { progress = load.Progress(); }));
        game.Await([&] { return download.Done(); });
    }
    EXPECT_EQ(progress, 1);
    EXPECT_THAT(Kept(), ElementsAre("AbundleCache/model"));
    EXPECT_EQ(Files::Read(WWWEngine::Path() + "/AbundleCache/model"), "content");
}

TEST_F(WebCache, AMissingTextIsLoggedAndNeverDelivered) {
    // The callback fails the test if it is called at all.
    WWWEngine::Ins().LoadTextStr("file:///no/such/file", [](const std::string&) { ADD_FAILURE(); });
    game.Settle();
    EXPECT_TRUE(game.Logged("LoadText error: filefile:///no/such/file  error"));
}
