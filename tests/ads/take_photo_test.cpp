/*
 * Drives the CameraTest scene by tapping its buttons at fixed places, with simulated cameras and
 * permission. Whether a camera films is judged from the rendered picture, and shots are counted in
 * the log. The fixture's destructor also expects every test to end without a warning in the log.
 */
#include "ads/take_photo.h"

#include <gmock/gmock.h>

#include "engine/device/screen.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "support/driver.h"

namespace {

const Vec2 kStart{10, 20}, kCapture{10, 120}, kResume{10, 220}, kBurst{220, 20}, kStop{10, 320}, kOpen{10, 420},
    kSwitch{10, 520};

class CameraTest : public testing::Test {
protected:
    CameraTest() {
        SceneLoader::Load("CameraTest");
        game.Step(3);
        test = SceneObject::Find("takePhoto")->Require<takePhoto>();
    }
    ~CameraTest() { EXPECT_THAT(game.LogLines(LogLevel::warning), testing::IsEmpty()); }

    // Corners count from the top of the screen and taps from the bottom. The tap lands 100 right
    // of the corner and 40 below it: at a height of 1000, {10, 20} becomes {110, 940}.
    void Click(Vec2 corner) { game.Tap(Vec2{corner.x + 100, float(Screen::Height()) - corner.y - 40}); }
    bool PictureMoves() {
        // Lets the click before it take effect, so that the change itself is not mistaken for a
        // moving picture.
        game.Run(0.3s);
        const Bitmap before = Engine::Capture();
        game.Run(0.3s);
        return Engine::Capture().bytes != before.bytes;
    }
    auto Shots() const { return std::ranges::count(game.LogLines(), "Texture 400 x 300"); }

    Driver game;
    Ref<takePhoto> test;
};

TEST_F(CameraTest, FilmsCapturesStopsAndResumes) {
    Click(kStart);
    EXPECT_TRUE(PictureMoves());
    EXPECT_EQ(test->deviceName, "Back camera");
    EXPECT_EQ(test->tex->Extent(), Vec2(750, 1334));

    Click(kCapture);
    EXPECT_TRUE(PictureMoves());
    Click(kStop);
    EXPECT_FALSE(PictureMoves());
    Click(kResume);
    EXPECT_TRUE(PictureMoves());
}

TEST_F(CameraTest, BurstTakesOneShotAFrameUntilStopped) {
    Click(kBurst);
    game.Step();
    EXPECT_EQ(Shots(), 2);
    Click(kStop);
    // Drops the burst's lines, so that the count below starts at zero: resuming films again but
    // takes no shots.
    game.ClearLog();
    Click(kResume);
    game.Step(3);
    EXPECT_EQ(Shots(), 0);
}

TEST_F(CameraTest, SwitchesCamerasAndSetsEachPictureUpright) {
    Webcam::SetDevices({{.name = "back", .rotation = 90, .verticallyMirrored = true}, {.name = "front"}});
    EXPECT_TRUE(game.Logged("Still waiting another frame for correct info..."));
    Click(kOpen);
    EXPECT_TRUE(PictureMoves());
    EXPECT_EQ(test->activeCameraDevice.name, "front");
    EXPECT_FLOAT_EQ(test->imageFitter->aspectRatio, 4.0f / 3);

    Click(kSwitch);
    EXPECT_TRUE(PictureMoves());
    EXPECT_FALSE(test->frontCameraTexture->Playing());
    // The back camera's picture is rotated by 90, and turning it back by 90 reads as 270. Its
    // mirroring is undone by a texture rectangle that starts at the top and has a height of -1.
    EXPECT_EQ(test->image->Owner().LocalEulerAngles().z, 270);
    EXPECT_EQ(test->image->uvRect, Rect::At({0, 1}, {1, -1}));

    Click(kSwitch);
    EXPECT_EQ(test->image->texture, test->frontCameraTexture);
}

TEST_F(CameraTest, EveryButtonIsHarmlessWithoutPermissionOrCamera) {
    Webcam::SetPermissionAnswer(false);
    // kSwitch comes first, when no camera has been opened yet.
    for (const Vec2& button : {kSwitch, kStart, kCapture, kResume, kStop, kOpen}) Click(button);
    EXPECT_FALSE(PictureMoves());
    EXPECT_FALSE(test->tex);

    Webcam::SetPermissionAnswer(true);
    Webcam::SetDevices({});
    for (const Vec2& button : {kStart, kOpen}) Click(button);
    EXPECT_FALSE(PictureMoves());
    EXPECT_TRUE(game.Logged("No devices cameras found"));
}

}  // namespace
