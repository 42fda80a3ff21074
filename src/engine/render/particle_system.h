#pragma once

#include <deque>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

/// Throws small pictures from its object's origin, in the object's own space. Each fades out over its life.
class ParticleSystem : public Renderer {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnFrame() override;
    void Draw(Painter& painter) const override;
    Rect LocalArea() const override;

    // Each of these also reaches every system on the objects below.
    /// Goes on after a pause; begins anew when it has stopped.
    void Play();
    void Pause();
    /// Emits no more; the particles that there are live on.
    void Stop();
    void Clear();

    bool Emitting() const { return emitting && !paused; }
    int ParticleCount() const { return int(particles.size()); }

    /// Seconds since it began to play, the delay included.
    float time = 0;

    bool playOnEnable = true;
    bool loop = false;
    /// It waits for `startDelay` seconds, then emits `rate` particles a second for `duration` seconds.
    float startDelay = 0;
    float duration = 1;
    float rate = 10;
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.25f;
    /// Degrees of the fan around the y axis in which the particles leave.
    float spread = 360;
    std::shared_ptr<Sprite> sprite;

private:
    struct Particle {
        Vec2 velocity;
        float age = 0;
    };

    std::vector<ParticleSystem*> Family() const;
    void Start();
    int DueBy(float moment) const;
    Rect AreaOf(const Particle& particle) const;

    std::deque<Particle> particles;  // The oldest first.
    bool emitting = false;
    bool paused = false;
};
