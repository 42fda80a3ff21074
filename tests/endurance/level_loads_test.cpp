#include <gmock/gmock.h>
#include <malloc.h>

#include "endurance/shipped_levels.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/net/web_client.h"
#include "engine/scene/scene.h"
#include "support/playtest.h"

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

std::int64_t HeapInUse() {
#ifdef __SANITIZE_ADDRESS__
    return std::int64_t(__sanitizer_get_current_allocated_bytes());
#else
    const auto heap = mallinfo2();
    return std::int64_t(heap.uordblks + heap.hblkhd);
#endif
}

}  // namespace

TEST(LevelLoads, ThreeHundredInARowLeaveMemoryAndTheObjectCountFlat) {
    constexpr int kLoads = 300;
    /// By then every level has been loaded, and every cache is full.
    constexpr int kWarmLoads = 120;
    constexpr int kLevelsPerPicture = 10;
    /// The allocator's own unrest. One small object lost with each load is more.
    constexpr std::int64_t kSlackBytes = 32 * 1024;
    const PlaytestOptions small{.windowSize = {480, 270}};

    // A GL driver keeps compiling and caching on the same heap.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Playtest game{"level_01", small};
    const std::vector<LevelConfig> levels = ShippedLevels();
    // The music is chosen by chance, so a tune might be heard first late in the run.
    for (const std::string& clip : Resources::List("", AudioClip::kExtensions)) Resources::Load<AudioClip>(clip);
    const auto play = [&](int firstLoad, int lastLoad) {
        for (int load = firstLoad; load < lastLoad; ++load) {
            const LevelConfig& level = levels[load % levels.size()];
            game.Start(level.res, small);
            // It is left in the middle of a shot.
            game.PushStick(Affine::Rotation(float(level.id % 6 * 30)).x);
            game.PressHook();
            game.Run(0.3s);
            if (level.id % kLevelsPerPicture == 1) Engine::Draw();
            EXPECT_THAT(game.LogLines(LogLevel::error), testing::IsEmpty());
        }
        game.Start("level_01", small);
        game.Await([] { return WebClient::InFlight() == 0; });
        game.Run(5s);
        return std::pair{Scene::ObjectCount(), HeapInUse()};
    };

    const auto [objectsBefore, bytesBefore] = play(0, kWarmLoads);
    const auto [objectsAfter, bytesAfter] = play(kWarmLoads, kLoads);
    EXPECT_EQ(objectsAfter, objectsBefore);
    EXPECT_LT(bytesAfter - bytesBefore, kSlackBytes);
    RecordProperty("grownBytes", int(bytesAfter - bytesBefore));
}
