#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/net/url_load.h"
#include "framework/singleton.h"

class AudioSource;
class Image;

/// Loads texts, pictures, sounds and whole files by address. A picture or a sound is fetched from the web once and
/// read from the cache ever after. A failure is logged and changes nothing. Main thread only.
class WWWEngine : public SingletonObject<WWWEngine> {
public:
    using TextAction = std::function<void(const std::string& text)>;
    using Progress = std::function<void(const UrlLoad& request)>;

    // The folders under `Path()`.
    static constexpr std::string_view ImagePath = "/ImageCache/";
    static constexpr std::string_view AudioPath = "/AudioCache/";
    static constexpr std::string_view ABundlePath = "/AbundleCache/";

    static std::string Path();
    /// Names an address's file in the cache.
    static std::int32_t UrlHash(std::string_view url);

    void Spawn() override;

    /// From the web, a file or the packaged assets. One of the two actions runs in a later frame; a text longer than
    /// `most` bytes fails.
    void LoadTextStr(std::string url, TextAction action, Callback failed = nullptr,
                     std::size_t most = UrlLoad::kLargest);

    static void SetGameAsyncImagebyUrl(Image& image, const std::string& url);
    static void SetGameAsyncImage(Image& image, const std::string& imagename);
    void SetAsyncImage(const std::string& url, Image& image);

    /// Plays the sound once it is there.
    static void LoadMusicByUrl(const std::string& url, AudioSource& source);
    void LoadAsyncWebMusic(const std::string& url, AudioSource& source);

    /// Downloads into `ABundlePath` under the name `savePath`. `process` is called in each frame and at the end.
    Routine DownFile(std::string url, std::string savePath, Progress process);
    static Routine LoadModel(std::string url, std::string name, Progress process);

private:
    using StopWatch = std::chrono::steady_clock;

    static Routine LoadText(std::string url, TextAction action, Callback failed, std::size_t most);
    static Routine LoadWebImage(std::string url, Ref<Image> image);
    static Routine LoadLocalImage(std::string url, Ref<Image> image);
    static Routine LoadWebMusic(std::string url, Ref<AudioSource> source);
    static Routine LoadLocalMusic(std::string url, Ref<AudioSource> source);
    static void CreatFile(const std::filesystem::path& savePath, std::string_view bytes, StopWatch::time_point started);
};
