/*
 * Films a synthetic picture whose content depends only on its number, which is worked out from the
 * clock when asked for. No thread or timer runs: `Latest` turns the playing time into a number,
 * and `Prepare` draws and uploads a picture when that number has changed. The devices, the
 * permission and the answer to the next request are shared by all textures.
 */
#include "engine/device/webcam.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/time.h"
#include "engine/render/raster_cache.h"

namespace {

const Vec2 kExtentWithoutPicture{16, 16};
constexpr Color kBars[] = {Color::FromRgb(0xaeb8d0), Color::FromRgb(0xffc531), Color::FromRgb(0x5fd068),
                           Color::FromRgb(0x4aa8f0), Color::FromRgb(0x9b6fe0), Color::FromRgb(0xf2626b)};
constexpr Color kInk = Color::FromRgb(0x2b2140);

std::vector<WebcamDevice> devices{{.name = "Back camera"}, {.name = "Front camera", .frontFacing = true}};
bool answer = true;
bool permitted = false;

// The reference points into `devices` and lasts until `SetDevices`; a texture therefore keeps its
// own copy.
const WebcamDevice& Named(std::string_view name) {
    const auto found = std::ranges::find(devices, name, &WebcamDevice::name);
    if (found == devices.end()) throw std::invalid_argument("no camera is named " + std::string(name));
    return *found;
}

/// Colour bars over a grey scale, with a ball that circles. The front camera's bars run the other way.
Bitmap TestPicture(const WebcamDevice& device, Size size, double seconds) {
    constexpr int kBarCount = int(std::size(kBars));
    const float radius = float(std::min(size.x, size.y)) / 10;
    // The centre stays between 0.18 and 0.62 of the height, so even with its radius the ball never
    // touches the grey scale, which begins at 0.8. One round takes pi seconds.
    const Vec2 ball = Vec2(size) * (Vec2{0.5f, 0.4f} + 0.22f * Vec2(std::sin(2 * seconds), -std::cos(2 * seconds)));
    Bitmap picture(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // With six bars and a width of 640, x = 320 gives 1920 / 640, bar 3.
            const int bar = x * kBarCount / size.x;
            const float grey = float(x) / float(size.x);
            const float fromBall = glm::distance(Vec2(x, y), ball);
            Color color = kBars[device.frontFacing ? kBarCount - 1 - bar : bar];
            if (y > size.y * 4 / 5) color = {grey, grey, grey};
            if (fromBall < radius) color = fromBall < radius * 0.85f ? Color{} : kInk;
            picture.Set(x, device.verticallyMirrored ? size.y - 1 - y : y, color);
        }
    }
    return picture;
}

}  // namespace

const std::vector<WebcamDevice>& Webcam::Devices() {
    return devices;
}

Routine Webcam::RequestPermission() {
    co_await Wait::NextFrame();
    permitted = answer;
}

bool Webcam::Permitted() {
    return permitted;
}

void Webcam::SetDevices(std::vector<WebcamDevice> newDevices) {
    devices = std::move(newDevices);
}

void Webcam::SetPermissionAnswer(bool grant) {
    // Read by the next request only; a permission already given or refused stays until then.
    answer = grant;
}

WebcamTexture::WebcamTexture(std::string_view deviceName, Size size, int picturesPerSecond)
    : device(Named(deviceName)), size(size), picturesPerSecond(picturesPerSecond) {}

void WebcamTexture::Play() {
    // A second call while playing keeps the first start, so the picture does not jump back.
    if (permitted && !playingSince) playingSince = Time::SinceStart();
}

void WebcamTexture::Pause() {
    // Must come before the reset: `Latest` needs the start time to count what has played so far.
    held = Latest();
    playingSince.reset();
}

void WebcamTexture::Stop() {
    held = 0;
    playingSince.reset();
}

Vec2 WebcamTexture::Extent() const {
    return Latest() > 0 ? Vec2(size) : kExtentWithoutPicture;
}

const Raster* WebcamTexture::Prepare(float) const {
    const std::int64_t latest = Latest();
    // A new number makes the cached raster stale. Stopping counts too, as the number then falls to
    // 0.
    if (std::exchange(uploaded, latest) != latest) RasterCache::Forget(*this);
    if (latest == 0) return nullptr;
    if (const Raster* raster = RasterCache::Find(*this, 1)) return raster;
    // The number becomes film time again: picture 45 at 30 a second shows the ball at 1.5 seconds.
    return RasterCache::Upload(*this, 1, TestPicture(device, size, double(latest) / picturesPerSecond));
}

std::int64_t WebcamTexture::Latest() const {
    // Rounds down, so at 30 a second nothing is there until 1/30 second has passed. After a pause
    // at picture 45, counting goes on from 45.
    return held + (playingSince ? std::int64_t((Time::SinceStart() - *playingSince) * picturesPerSecond) : 0);
}
