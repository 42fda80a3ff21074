/*
 * Checks sound at two levels: whether an AudioSource counts as playing while a Driver advances
 * game time, and whether samples really come out of the Speaker through SDL. Source() gives the
 * tests a new scene object with a loaded clip. A Driver has to exist before it is called, and the
 * Speaker tests also set SDL's environment variables before they open the device.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/speaker.h"
#include "engine/core/files.h"
#include "support/driver.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

AudioSource& Source(const std::string& clip) {
    auto& source = SceneObject::Create("source").Add<AudioSource>();
    source.clip = Resources::Load<AudioClip>("Source/" + clip);
    return source;
}

}  // namespace

TEST(AudioSource, PlaysForItsClipsLengthInGameTimeAndGoesOnAfterAPause) {
    Driver game;
    AudioSource& source = Source("Countdown");
    ASSERT_NEAR(source.clip->seconds, 4, 0.01);

    source.Play();
    game.Run(3s);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    game.Run(10s);
    source.Play();
    game.Run(0.9s);
    EXPECT_TRUE(source.IsPlaying());
    game.Run(0.2s);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_THAT(game.sounds, ElementsAre("Countdown", "Countdown"));
}

TEST(AudioSource, LoopsUntilItIsStoppedLosesItsClipOrIsHidden) {
    Driver game;
    // The second ending also calls Play() once the clip is gone, so a source without a clip must
    // not count as playing even when asked to.
    const std::function<void(AudioSource&)> endings[] = {
        [](AudioSource& source) { source.Stop(); },
        [](AudioSource& source) { source.clip = nullptr, source.Play(); },
        [](AudioSource& source) { source.Owner().SetActive(false); },
    };
    for (const auto& end : endings) {
        AudioSource& source = Source("beat");
        source.loop = true;
        source.Play();
        game.Run(5s);
        EXPECT_TRUE(source.IsPlaying());
        end(source);
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST(AudioClip, ABrokenOneIsOneErrorThatNamesIt) {
    Driver game;
    const std::string whole = Resources::Load<AudioClip>("Source/beat")->content;
    for (std::size_t size = 0; size < 58; ++size) EXPECT_FALSE(AudioClip::Decode("cut", whole.substr(0, size)));
    // One missing byte at the very end is enough for the clip to be refused, and the log must hold
    // exactly one error for it.
    game.AddAsset("Source/cut.ogg", whole.substr(0, whole.size() - 1));
    EXPECT_FALSE(Resources::Load<AudioClip>("Source/cut"));
    EXPECT_THAT(game.LogLines(LogLevel::error), ElementsAre(HasSubstr("Source/cut.ogg")));
}

// SDL's "disk" device writes what would be heard into a file.
TEST(Speaker, SoundsEffectsAndStreamsMusic) {
    const TempFolder folder;
    Driver game;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    for (const std::string clip : {"hug", "bgm_main"}) {
        const auto heard = folder.Path() / clip;
        // The name has to be set before Open(), since SDL reads it when it opens the device.
        // Close() at the end of the round lets the next clip go to its own file.
        setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
        Speaker::Open();
        AudioSource& source = Source(clip);
        source.Play();
        // Silence is written as zero bytes, so the first byte that is not zero shows that the clip
        // was heard.
        EXPECT_TRUE(game.WaitUntil(
            [&] { return Files::Read(heard).value_or("").find_first_not_of('\0') != std::string::npos; }));
        source.Stop();
        Speaker::Close();
    }
    EXPECT_THAT(game.LogLines(LogLevel::warning), testing::IsEmpty());
}

TEST(Speaker, WithoutADeviceTheGameGoesOnInSilence) {
    Driver game;
    setenv("SDL_AUDIODRIVER", "no such driver", 1);
    Speaker::Open();
    AudioSource& source = Source("bgm_main");
    source.Play();
    EXPECT_TRUE(game.WaitUntil([&] { return game.Logged("without sound"); }));
    EXPECT_TRUE(source.IsPlaying());
    Speaker::Close();
}
