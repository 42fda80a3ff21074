#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/callback.h"
#include "engine/core/geometry.h"
#include "engine/scene/scene_object.h"

class Camera;

/// The general toolbox. Its operations are static; the one instance is the host of the routines. Main thread only.
class Utils : public Component {
public:
    using VoidDelegate = Callback;
    using ReturnBoolDelegate = std::function<bool()>;
    template <class T>
    using Event = std::function<void(T)>;
    template <class T>
    using DataDelegate = Event<T>;
    using BoolDelegate = Event<bool>;
    using IntDelegate = Event<int>;
    using Int2Delegate = std::function<void(int, int)>;
    using FloatDelegate = Event<float>;
    using LongDelegate = Event<std::int64_t>;
    using StringDelegate = Event<const std::string&>;
    using TypeDelegate = Event<std::type_index>;
    using ObjectDelegate = Event<const std::any&>;
    using ObjectArrayDelegate = Event<std::span<const std::any>>;
    using EngineObjectDelegate = Event<Referable&>;
    using EngineObjectArrayDelegate = Event<std::span<Referable* const>>;
    using SceneObjectDelegate = Event<SceneObject&>;
    using Objects = std::vector<Ref<SceneObject>>;

    struct CustomTransform {
        Vec3 position;
        Quat rotation;
        Vec3 localScale;
    };

    /// Platforms differ in how a file's address is written.
    enum class Platform { macEditor, windowsPlayer, windowsEditor, iPhone, android, other };

    static constexpr int SECONDS_OF_DAY = 86400;
    static constexpr int SECONDS_OF_HOUR = 3600;
    static constexpr int SECONDS_OF_MINUTE = 60;

    static inline Ref<Utils> ins;
    /// The screen as it was when the host woke.
    static inline int ScreenWidth = 1136;
    static inline int ScreenHeight = 640;
    static inline int HalfScreenWidth = ScreenWidth / 2;
    static inline int HalfScreenHeight = ScreenHeight / 2;
    static inline std::string mPersistentDataPath;

    /// Creates the host, which lives for the process.
    static void Init();
    void OnWake() override;

    /// False when there is nothing to call.
    static bool TriggerEvent(const VoidDelegate& e);
    static bool TriggerEvent(const IntDelegate& e, int arg);

    // Text and time.

    /// Fills in {0}, {1} and so on. Throws for a placeholder that has no argument.
    template <class... Args>
    static std::string GetString(std::string_view text, const Args&... args) {
        return fmt::format(fmt::runtime(text), args...);
    }
    /// "01:02:05". The hours are not capped.
    static std::string GetTimeString(std::int64_t iTimeInSecond);
    static std::string GetClockTime(std::int64_t milliseconds);
    /// Seconds since 1970 as local time, "2024/12/31 23:59".
    static std::string ConvertJavaTime(std::int64_t javaTime);
    /// Ticks are 100 nanoseconds, counted from the start of the year 1.
    static std::int64_t GetTicksFromJavaTime(std::int64_t javaTimeInMilliseconds);

    // Chance and order. The draws come from the game's one random source.

    /// Without `max`, unless it equals `min`. Throws when `min` is the greater.
    static int Random(int min, int max);
    static float Random(float min, float max);
    /// Shuffles in place, in `bout` rounds.
    template <class Array>
    static Array& RandomSort(Array& array, int bout) {
        const int count = int(std::size(array));
        for (; bout > 0; --bout) {
            for (int i = 0; i < count; ++i) Swap(array[i], array[Random(0, count)]);
        }
        return array;
    }
    /// `max` wins over `min`, and what is not a number becomes `min`.
    template <class T>
    static void Clamp(T& val, const T& min, const T& max) {
        if (!(val >= min)) val = min;
        if (val > max) val = max;
    }
    template <class T>
    static T Min(const T& a, const T& b) {
        return a < b ? a : b;
    }
    template <class T>
    static T Max(const T& a, const T& b) {
        return a < b ? b : a;
    }
    template <class T>
    static void Swap(T& a, T& b) {
        std::swap(a, b);
    }

    // Files and the device. The desktop stands in for an Android phone.

    static std::string GetIconImagePath(const std::string& name);
    static std::string GetPersistentDataPath(const std::string& relPath);
    static std::string GetStreamingAssetPathForWWW(const std::string& relPath, Platform platform = Platform::android);
    static std::string GetPersistentDataPathForWWW(const std::string& relPath, Platform platform = Platform::android);
    /// The downloaded file when there is one, else the packaged one.
    static std::string GetFilePathForWWW(const std::string& relativePath);
    /// Empty, after an error in the log, when it cannot be had.
    static std::string GetAndroidId();
    static void PrinteSystemInfo();

    // Scene objects (utils_objects.cpp).

    template <class T>
    static T& AddComponentIfNotExist(SceneObject& go) {
        return go.GetOrAdd<T>();
    }
    template <class T>
    static void EnableComponent(SceneObject* go, bool enabled) {
        if (T* component = go ? go->Get<T>() : nullptr) component->SetEnabled(enabled);
    }
    /// The children leave `go` at once, although they last until the end of the frame.
    static void DestroyChildren(SceneObject& go);
    static void DontDestorySceneObject(SceneObject& go);
    /// The names from below `parent` down to `child`; from the top when `parent` is no ancestor.
    static std::string GetRelativePath(const SceneObject* parent, const SceneObject& child);
    static void NormalizeInWorld(SceneObject& go);
    static void NormalizeInLocal(SceneObject& go);
    /// Sets the signs of the local scale.
    static void Flip(SceneObject& go, bool keepXPositive, bool keepYPositive, bool keepZPositive);
    /// Leaves active only that one, all but that one, or the first `n`.
    static void ToggleOn(const Objects& goes, int index);
    static void ToggleOff(const Objects& goes, int index);
    static void ActiveN(const Objects& goes, int n);
    static void JumpAim(SceneObject& obj, Vec3 endValue, float jumpPower, int numJumps, float duration,
                        bool snapping = false);
    static bool IsHoverUI();
    /// Of all sound together.
    static void SetVolume(float volume);
    /// Lets a screen catch every ray that would pass it, unless it has a box of its own for them.
    static void AddModalCollider(SceneObject& go);

    // Particle effects (utils_objects.cpp).

    /// Seconds; infinite when any part loops, unless that is ignored.
    static float GetEffectDuration(SceneObject& effect, bool ignoreloop);
    /// Rewinds, clears and stops every part, and deactivates the object.
    static void ResetEffect(SceneObject& go);
    static void PauseEffect(SceneObject& effect, bool pause);

    // Geometry (utils_geometry.cpp). Angles are degrees.

    static bool IsVisible(Vec3 vPoint, const Camera& camera);
    /// Only the corners count.
    static bool IsVisible(const Bounds& bounds, const Camera& camera);
    /// `vVertical` receives the foot of the perpendicular.
    template <glm::length_t N>
    static float DistanceFromPointToLine(glm::vec<N, float> vPoint, glm::vec<N, float> vLinePoint,
                                         glm::vec<N, float> vLineDir, glm::vec<N, float>& vVertical) {
        const auto direction = Normalized(vLineDir);
        vVertical = vLinePoint + direction * glm::dot(vPoint - vLinePoint, direction);
        return glm::distance(vPoint, vVertical);
    }
    /// False, and zero, for parallel lines.
    static bool LineIntersect(Vec2 vPoint1, Vec2 vDir1, Vec2 vPoint2, Vec2 vDir2, Vec2& vIntersect);
    /// The default when `forward` is too short to trust.
    static Quat LookRotation(Vec3 forward, Quat defaultRotation);
    /// The place in the main camera's world that covers what `worldCamera` shows at `vWorldPos`.
    static Vec3 GetScreenPosition(Vec3 vWorldPos, const Camera& worldCamera);
    /// The centre, then a fan around the y axis from left to right: x, y, 0 and the heading from that axis.
    static std::vector<Vec4> GetSectorPos(float radius, float angleDegree, int segments);
    /// Of the direction from `to_` to `from_`: above -180 and up to 180. Not a number for equal points.
    static float angle_360(Vec3 from_, Vec3 to_);

    // Routines (utils_routines.cpp). These four need the host.

    static Routine StartConroutine(Routine routine);
    static void StopConroutine(const Routine& handle);
    static Routine WaitTrue(ReturnBoolDelegate func);
    static void StartCountDown(float time, VoidDelegate callback);

    // These come unstarted. One that runs to its end puts back what it moved; one that is stopped does not.

    static Routine DoWaitTrue(ReturnBoolDelegate func);
    static Routine CountDown(float timer, VoidDelegate callback);
    /// Goes from `initScale` times its size to its size. `initAlpha` has no effect.
    static Routine CastSceneObject(Ref<SceneObject> go, float initScale, float initAlpha, float duration);
    /// `duration` is in real time.
    static Routine Vibration(Ref<SceneObject> go, float duration, float radiusX, float radiusY, float radiusZ);
    /// Shrinks and grows `times` times, each time by `attenuation` less.
    static Routine ScalePingpong(Ref<SceneObject> go, int times, float once_duration, float minScale, float maxScale,
                                 float attenuation);
    static Routine RotatePingpong(Ref<SceneObject> go, int times, float once_duration, float angle, float attenuation,
                                  Vec3 forward);
    /// Shows the objects for a while.
    static Routine Flicker(Objects goes, float duration);
    static Routine FlickSceneObject(Objects goes, float duration);
    static Routine FlickEffect(Objects goes, float duration);
    static Routine ShowPopupWindow(Ref<SceneObject> go);
    static Routine HidePopupWindow(Ref<SceneObject> go);
    /// Counts to `target` in `times` + 1 steps of `duration` seconds, on the label's text if it has one. Fails
    /// when `times` is below 1.
    static Routine NumberChange(int current, int target, int times, Ref<SceneObject> label, float duration);
};
