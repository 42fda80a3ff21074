#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/routine.h"

struct WebcamDevice {
    std::string name;
    bool frontFacing = false;
    /// Degrees clockwise by which its pictures must be turned to stand upright.
    int rotation = 0;
    /// Whether its pictures come with the bottom row on top.
    bool verticallyMirrored = false;
};

/// Stands in for a phone's cameras: a back one and a front one, which film a moving test picture.
namespace Webcam {

const std::vector<WebcamDevice>& Devices();
/// Asks the user, and ends when the answer is in.
Routine RequestPermission();
bool Permitted();

/// What the stand-in is made of, and what its user answers (yes, unless set).
void SetDevices(std::vector<WebcamDevice> devices);
void SetPermissionAnswer(bool grant);

}  // namespace Webcam

/// The picture of one camera. Until the first picture arrives it is a few pixels large and shows nothing.
class WebcamTexture : public Texture {
public:
    /// Throws `std::invalid_argument` when there is no such device.
    explicit WebcamTexture(std::string_view deviceName, Size size = {640, 480}, int picturesPerSecond = 30);

    /// Does nothing without the permission.
    void Play();
    /// Holds the last picture.
    void Pause();
    /// Lets go of the camera and of its picture.
    void Stop();
    bool Playing() const { return playingSince.has_value(); }

    Vec2 Extent() const override;
    const Raster* Prepare(float density) const override;

    const WebcamDevice device;

private:
    /// The number of the latest picture; 0 before the first.
    std::int64_t Latest() const;

    const Size size;
    const int picturesPerSecond;
    std::optional<double> playingSince;
    std::int64_t held = 0;
    mutable std::int64_t uploaded = 0;
};
