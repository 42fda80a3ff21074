/*
 * Runs effects that stretch over several frames: waits, countdowns, scaling, shaking, swinging,
 * popups and counting labels. The transform effects read the object's starting state, work from
 * that value while they wait, and put it back at the end. Two of them on the same property must
 * therefore not overlap, or the later one takes a passing state for the original. The ping-pong
 * effects share `SwingOnce`, which moves a number and calls back to show it.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "framework/toolbox/utils.h"

namespace {

// In seconds, like the two popup times.
constexpr double kShakeInterval = 0.01;
constexpr double kPopupGrowSeconds = 0.182;
constexpr double kPopupSettleSeconds = 0.13;

/// A value that swings between two limits, one round in `seconds`.
struct Swing {
    float value, low, high;
    float seconds;
};

/// Down to the low limit, then up to the high one.
Routine SwingOnce(Swing& swing, std::function<void()> show) {
    // A round covers the range twice. From 0.8 to 1.2 in 0.4 seconds the speed is 2 per second; a
    // first round that starts at 1 has less way to go and takes about 0.3.
    const float speed = 2 * (swing.high - swing.low) / std::abs(swing.seconds);
    for (const int direction : {-1, 1}) {
        while (direction < 0 ? swing.value > swing.low : swing.value < swing.high) {
            swing.value += float(direction) * Time::Delta() * speed;
            // The clamp puts the value exactly on the limit, which ends the loop and keeps an
            // overshoot from being shown.
            Utils::Clamp(swing.value, swing.low, swing.high);
            show();
            co_await Wait::NextFrame();
        }
    }
}

}  // namespace

Routine Utils::StartConroutine(Routine routine) {
    // The routine runs on `ins`, which must be set before anything is started here.
    return ins->StartRoutine(std::move(routine));
}

void Utils::StopConroutine(const Routine& handle) {
    handle.Stop();
}

Routine Utils::WaitTrue(ReturnBoolDelegate func) {
    return StartConroutine(DoWaitTrue(std::move(func)));
}

void Utils::StartCountDown(float time, VoidDelegate callback) {
    StartConroutine(CountDown(time, std::move(callback)));
}

// The condition is tested before the first wait, so one that already holds costs no frame.
Routine Utils::DoWaitTrue(ReturnBoolDelegate func) {
    while (!func()) co_await Wait::NextFrame();
}

Routine Utils::CountDown(float timer, VoidDelegate callback) {
    co_await Wait::Seconds(timer);
    TriggerEvent(callback);
}

Routine Utils::CastSceneObject(Ref<SceneObject> go, float initScale, float, float duration) {
    const Vec3 scale = go->LocalScale();
    const double start = Time::Now();
    for (float elapsed = 0; elapsed < duration;) {
        elapsed = float(Time::Now() - start);
        // Capped at 1, so a late frame can't carry the scale past its original. With an
        // `initScale` of 3, half the duration gives twice the original scale.
        go->SetLocalScale(scale * std::lerp(initScale, 1.0f, std::min(elapsed / duration, 1.0f)));
        co_await Wait::NextFrame();
    }
    go->SetLocalScale(scale);
}

Routine Utils::Vibration(Ref<SceneObject> go, float duration, float radiusX, float radiusY, float radiusZ) {
    const Vec3 position = go->LocalPosition();
    const double start = Time::SinceStart();
    for (double elapsed = 0; elapsed < duration;) {
        elapsed = Time::SinceStart() - start;
        // Each offset starts from the saved position and not from the last one, so the shaking
        // doesn't drift away.
        go->SetLocalPosition(position + Vec3{::Random::Range(-radiusX, radiusX), ::Random::Range(-radiusY, radiusY),
                                             ::Random::Range(-radiusZ, radiusZ)});
        co_await Wait::Seconds(kShakeInterval);
    }
    go->SetLocalPosition(position);
}

Routine Utils::ScalePingpong(Ref<SceneObject> go, int times, float once_duration, float minScale, float maxScale,
                             float attenuation) {
    const Vec3 scale = go->LocalScale();
    if (minScale == maxScale) co_return;
    if (minScale > maxScale) Swap(minScale, maxScale);
    // The limits are widened to include 1, the value at which the swing starts: 1.2 to 1.5 becomes
    // 1 to 1.5.
    Swing swing{1, std::clamp(minScale, 0.0f, 1.0f), std::max(maxScale, 1.0f), once_duration};
    // Holds references to locals. They stay valid because this routine waits for each `SwingOnce`
    // to finish.
    const std::function<void()> show = [&] { go->SetLocalScale(scale * swing.value); };
    for (; times > 0; --times) {
        co_await SwingOnce(swing, show);
        // Shrinks the distance to 1, not the limit itself: 0.8 with an attenuation of 0.5 becomes
        // 0.9.
        if (swing.low < 1) swing.low = 1 - (1 - swing.low) * attenuation;
        if (swing.high > 1) swing.high *= attenuation;
    }
    go->SetLocalScale(scale);
}

Routine Utils::RotatePingpong(Ref<SceneObject> go, int times, float once_duration, float angle, float attenuation,
                              Vec3 forward) {
    if (angle == 0) co_return;
    const Quat rotation = go->Rotation();
    // Whole turns are dropped: 450 becomes 90, and 720 becomes 0, which skips the loop below.
    const float reach = std::abs(angle) > 360 ? std::fmod(std::abs(angle), 360.0f) : std::abs(angle);
    Swing swing{0, -reach, reach, once_duration};
    const std::function<void()> show = [&] {
        go->SetRotation(rotation * FromEuler({0, 0, swing.value}) * ::LookRotation(forward));
    };
    // A swing that has died down has no speed left to get anywhere.
    for (; times > 0 && swing.high > 0; --times) {
        co_await SwingOnce(swing, show);
        swing.low *= attenuation;
        swing.high *= attenuation;
    }
    go->SetRotation(rotation);
}

Routine Utils::Flicker(Objects goes, float duration) {
    for (const auto& go : goes) go->SetActive(true);
    co_await Wait::Seconds(duration);
    for (const auto& go : goes) go->SetActive(false);
}

Routine Utils::FlickSceneObject(Objects goes, float duration) {
    return Flicker(std::move(goes), duration);
}

Routine Utils::FlickEffect(Objects goes, float duration) {
    for (const auto& go : goes) go->SetActive(true);
    co_await Wait::Seconds(duration);
    // Clears the particles as well as deactivating the objects, which `Flicker` doesn't do.
    for (const auto& go : goes) ResetEffect(*go);
}

Routine Utils::ShowPopupWindow(Ref<SceneObject> go) {
    const Vec3 scale = go->LocalScale();
    // Set before activation, so the window first appears at half its scale. It stays so through
    // the waits and then takes its full scale in one step.
    go->SetLocalScale(scale * 0.5f);
    go->SetActive(true);
    co_await Wait::EndOfFrame();
    co_await Wait::Seconds(kPopupGrowSeconds);
    co_await Wait::Seconds(kPopupSettleSeconds);
    go->SetLocalScale(scale);
}

Routine Utils::HidePopupWindow(Ref<SceneObject> go) {
    const Vec3 scale = go->LocalScale();
    co_await Wait::Seconds(kPopupSettleSeconds);
    co_await Wait::Seconds(kPopupSettleSeconds);
    go->SetLocalScale(scale);
    go->SetActive(false);
}

Routine Utils::NumberChange(int current, int target, int times, Ref<SceneObject> label, float duration) {
    if (times < 1) throw std::domain_error("a number needs at least one step to change");
    // Worked out in 64 bits, since the difference of two ints may not fit in an int.
    const std::int64_t step = (std::int64_t(target) - current) / times;
    // Runs `times` + 1 rounds. From 0 to 10 in 3 steps, the label shows 3, 6, 9 and then 10.
    for (std::int64_t done = 0; done <= times; ++done) {
        // The last step makes up for whatever the division dropped.
        const std::int64_t value = done < times ? current + step * (done + 1) : target;
        if (Text* text = label ? label->Get<Text>() : nullptr) text->text = std::to_string(value);
        // `duration` is the time for each number, not for the whole count, and the last frame's
        // time is taken off it.
        co_await Wait::Seconds(std::max(duration - Time::Delta(), 0.0f));
    }
}
