/*
 * Runs two separate camera paths from one column of buttons. The first opens tex in start() and
 * draws it over the whole screen in OnGui; the second opens a front and a back camera in StartRo,
 * shows the active one in image and has OnFrame fit it. Captures read the screen and not the
 * camera, so they hold whatever has been drawn there.
 */
#include "ads/take_photo.h"

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/device/screen.h"
#include "engine/render/material.h"
#include "engine/render/writable_texture.h"
#include "engine/scene/fields.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"

namespace {

const ComponentType<takePhoto> kType{"takePhoto"};

const Vec2 kButtonSize{200, 80};
const Size kPreviewSize{750, 1334};
constexpr int kPreviewRate = 12;

const Size kBurstTextureSize{400, 300};
const Size kBurstRegionSize{360, 300};
// On a 750 x 1334 screen the centre is (375, 667), so the region starts at (195, 617) and its 360
// columns end at 555, centred across the width.
const Size kBurstCornerFromCenter{-180, -50};
constexpr std::chrono::milliseconds kBurstPause{300};

/// A camera reports a tiny size until its first picture has arrived.
constexpr float kLeastRealWidth = 100;
const Rect kUpright = Rect::At({0, 0}, {1, 1});
// Starting at 1 with height -1 reads the texture's rows in reverse order, which turns a mirrored
// picture upright.
const Rect kUpsideDown = Rect::At({0, 1}, {1, -1});

bool Pressed(Vec2 corner, std::string label) {
    return Gui::Button(Rect::At(corner, kButtonSize), std::move(label));
}

bool AnyCamera() {
    if (Webcam::Devices().empty()) Log::Info("No devices cameras found");
    return !Webcam::Devices().empty();
}

}  // namespace

void takePhoto::Describe(Fields& fields) {
    fields("image", image)("imageParent", imageParent)("imageFitter", imageFitter);
}

void takePhoto::OnFrame() {
    const Vec2 size = activeCameraTexture ? activeCameraTexture->Extent() : Vec2{};
    // Without an active camera the size is zero, so this return also covers the time before
    // StartRo and keeps the division below from a zero height.
    if (size.x < kLeastRealWidth) return Log::Info("Still waiting another frame for correct info...");
    image->Owner().SetLocalEulerAngles({0, 0, -activeCameraDevice.rotation});
    imageFitter->aspectRatio = size.x / size.y;
    image->uvRect = activeCameraDevice.verticallyMirrored ? kUpsideDown : kUpright;
}

void takePhoto::OnGui() {
    if (Pressed({10, 20}, "开启摄像头")) StartRoutine(start());
    if (Pressed({10, 120}, "捕获照片") && tex) {
        // The picture stands still until getTexture has read it at the end of the frame and plays
        // the camera again.
        tex->Pause();
        StartRoutine(getTexture());
    }
    if (Pressed({10, 220}, "再次捕获") && tex) tex->Play();
    if (Pressed({220, 20}, "录像")) StartRoutine(SeriousPhotoes());
    if (Pressed({10, 320}, "停止")) {
        if (tex) tex->Stop();
        // This is what ends SeriousPhotoes, whose loop has no exit of its own.
        StopAllRoutines();
    }
    // The picture hides the buttons above, which still answer, and so keeps them out of the captures.
    if (tex) Gui::Picture({{}, Screen::PixelSize()}, tex);
    if (Pressed({10, 420}, "打开相机")) StartRoutine(StartRo());
    if (Pressed({10, 520}, "切换摄像头")) SwitchCamera();
}

Routine takePhoto::start() {
    co_await Webcam::RequestPermission();
    if (!Webcam::Permitted() || !AnyCamera()) co_return;
    deviceName = Webcam::Devices().front().name;
    tex = std::make_shared<WebcamTexture>(deviceName, kPreviewSize, kPreviewRate);
    tex->Play();
}

Routine takePhoto::getTexture() {
    co_await Wait::EndOfFrame();
    WritableTexture photo(Screen::PixelSize());
    photo.ReadScreen({0, 0}, Screen::PixelSize());
    photo.Apply();
    photo.EncodePng();
    if (tex) tex->Play();
}

Routine takePhoto::SeriousPhotoes() {
    for (;;) {
        co_await Wait::EndOfFrame();
        WritableTexture photo(kBurstTextureSize, TextureFormat::rgb24);
        photo.ReadScreen(Screen::PixelSize() / 2 + kBurstCornerFromCenter, kBurstRegionSize);
        photo.Apply();
        Log::Info(fmt::format("Texture {} x {}", photo.PixelSize().x, photo.PixelSize().y));
        photo.EncodePng();
        std::this_thread::sleep_for(kBurstPause);
    }
}

Routine takePhoto::StartRo() {
    co_await Webcam::RequestPermission();
    if (!AnyCamera()) co_return;
    // The last device listed counts as the front camera and the first as the back one; with a
    // single camera both are the same device.
    frontCameraDevice = Webcam::Devices().back();
    backCameraDevice = Webcam::Devices().front();
    frontCameraTexture = std::make_shared<WebcamTexture>(frontCameraDevice.name);
    backCameraTexture = std::make_shared<WebcamTexture>(backCameraDevice.name);
    SetActiveCamera(frontCameraTexture);
}

void takePhoto::SwitchCamera() {
    if (!activeCameraTexture) return;
    // Any active texture other than the front one leads back to the front.
    SetActiveCamera(activeCameraTexture == frontCameraTexture ? backCameraTexture : frontCameraTexture);
}

void takePhoto::SetActiveCamera(std::shared_ptr<WebcamTexture> texture) {
    // The old camera stops before the new one plays. The texture passed in must not be null, since
    // its device is read here for OnFrame's rotation and mirroring.
    if (activeCameraTexture) activeCameraTexture->Stop();
    activeCameraTexture = texture;
    activeCameraDevice = texture->device;
    image->texture = texture;
    image->OwnMaterial().SetTexture("_MainTex", texture);
    texture->Play();
}
