#pragma once

#include <memory>

#include "engine/scene/component.h"

class Camera;
class Painter;
class Texture;
struct Material;

/// Base of what reworks the picture of the camera on its object. A camera uses its first one, while that runs.
class ImageEffect : public Component {
public:
    /// Whether this machine can draw into a texture.
    static bool Supported();

    /// For the camera: films into a texture, and has that drawn into `destination`.
    void Film(const Camera& camera, Painter& destination);

protected:
    /// Must change nothing that the game can notice.
    virtual void OnRenderImage(const Texture& source, Painter& destination) = 0;

    /// Fills the destination with the source: through the material's shader, or unchanged without one.
    static void Blit(const Texture& source, Painter& destination, const Material* material = nullptr);

private:
    std::shared_ptr<Texture> filmed;
};
