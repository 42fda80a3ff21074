/*
 * Emits particles at a steady rate, ages them each frame and paints them fading. A particle is
 * kept as just a velocity and an age, and its place and opacity are worked out from these when
 * needed. The playback calls reach the whole family of systems and mostly set flags, which the
 * next frame update reads.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/painter.h"
#include "engine/scene/fields.h"

namespace {

const ComponentType<ParticleSystem> kType{"ParticleSystem"};

}  // namespace

void ParticleSystem::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("playOnEnable", playOnEnable)("loop", loop)("startDelay", startDelay)("duration", duration)("rate", rate);
    fields("startLifetime", startLifetime)("startSpeed", startSpeed)("startSize", startSize)("spread", spread);
    fields("sprite", sprite);
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Start();
}

void ParticleSystem::OnFrame() {
    if (paused) return;
    // All particles share one lifetime, so they expire in the order they were added and testing
    // the front is enough. Ageing comes before emission, so new particles end this frame at age
    // zero.
    for (Particle& particle : particles) particle.age += Time::Delta();
    while (!particles.empty() && particles.front().age >= startLifetime) particles.pop_front();
    if (!emitting) return;

    const int emitted = DueBy(time);
    time += Time::Delta();
    for (int count = DueBy(time) - emitted; count > 0; --count) {
        particles.push_back({Affine::Rotation(Random::Range(-spread / 2, spread / 2))(Vec2{0, startSpeed})});
    }
    emitting = loop || time < startDelay + duration;
}

void ParticleSystem::Draw(Painter& painter) const {
    const Affine toWorld = ToWorld();
    for (const Particle& particle : particles) {
        painter.Picture(sprite ? sprite->texture.get() : nullptr, toWorld, AreaOf(particle),
                        Tint().Faded(1 - particle.age / startLifetime));
    }
}

Rect ParticleSystem::LocalArea() const {
    Rect area;
    for (const Particle& particle : particles) area = area.Union(AreaOf(particle));
    return area;
}

void ParticleSystem::Play() {
    for (ParticleSystem* system : Family()) system->Start();
}

void ParticleSystem::Pause() {
    for (ParticleSystem* system : Family()) system->paused = true;
}

void ParticleSystem::Stop() {
    for (ParticleSystem* system : Family()) system->emitting = system->paused = false;
}

void ParticleSystem::Clear() {
    for (ParticleSystem* system : Family()) system->particles.clear();
}

std::vector<ParticleSystem*> ParticleSystem::Family() const {
    return Owner().GetAllInChildren<ParticleSystem>(true);
}

void ParticleSystem::Start() {
    // Particles frozen by a pause only need it lifted, even if emission had ended. After Stop,
    // which clears the pause, leftover particles do not prevent a new run from time zero.
    const bool resumes = std::exchange(paused, false) && !particles.empty();
    if (emitting || resumes) return;
    emitting = true;
    time = 0;
}

int ParticleSystem::DueBy(float moment) const {
    const float seconds = std::max(moment - startDelay, 0.0f);
    // A running total, so that subtracting two of them loses no fraction of a particle. Rounding
    // up releases the first one as soon as the delay ends: at rate 10 without delay, 0.016 seconds
    // owe 1 and 0.11 owe 2.
    return int(std::ceil((loop ? seconds : std::min(seconds, duration)) * rate));
}

Rect ParticleSystem::AreaOf(const Particle& particle) const {
    return Rect::Around(particle.velocity * particle.age, Vec2{startSize});
}
