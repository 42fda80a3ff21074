#pragma once

#include <memory>
#include <string>

#include "engine/device/webcam.h"
#include "engine/scene/component.h"

class AspectFitter;
class RawImage;

/// Tries the device's cameras from a column of buttons (the scene "CameraTest"). What it captures is encoded and
/// dropped.
class takePhoto : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFrame() override;
    void OnGui() override;

    /// Opens the first camera and shows it over the whole screen.
    Routine start();
    /// Captures the screen once.
    Routine getTexture();
    /// Captures the middle of the screen in every frame until it is stopped.
    Routine SeriousPhotoes();

    /// Opens both cameras and shows the front one in `image`.
    Routine StartRo();
    void SwitchCamera();
    void SetActiveCamera(std::shared_ptr<WebcamTexture> texture);

    Ref<RawImage> image;
    Ref<SceneObject> imageParent;
    Ref<AspectFitter> imageFitter;

    std::string deviceName;
    std::shared_ptr<WebcamTexture> tex;

    WebcamDevice frontCameraDevice, backCameraDevice, activeCameraDevice;
    std::shared_ptr<WebcamTexture> frontCameraTexture, backCameraTexture, activeCameraTexture;
};
