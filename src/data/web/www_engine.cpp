/*
 * Runs loads as coroutines that wait for a request and then hand over the result, so callers get
 * it through an element, an audio source or a callback. Pictures and sounds first look for a cache
 * file named by a hash of the address: if it exists a local routine reads it, otherwise a web
 * routine downloads, stores and shows it. Whole files take a separate path that polls frame by
 * frame to report progress. The cache folders are made in Spawn, before anything is written to
 * them.
 */
#include "data/web/www_engine.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/utf8.h"
#include "engine/net/url_load.h"
#include "engine/ui/image.h"
#include "framework/utils/logger.h"
#include "framework/utils/path_utils.h"
#include "framework/utils/str_utils.h"

namespace fs = std::filesystem;

namespace {

// Bounds the suffix, because an address with no late dot could otherwise give a file name longer
// than a file system accepts.
constexpr std::size_t kLongestSuffix = 64;

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t c : DecodeUtf8(text)) {
        if (c < 0x10000) {
            units += char16_t(c);
        } else {
            // Beyond 0xffff a character takes two units: 0x1f600 gives 0xd83d and 0xde00. The low
            // ten bits need no subtraction, as 0x10000 leaves them unchanged.
            units += {char16_t(0xd800 + ((c - 0x10000) >> 10)), char16_t(0xdc00 + (c & 0x3ff))};
        }
    }
    return units;
}

// Adds no separator, so the folder constants must keep their slashes at both ends.
std::string Folder(std::string_view name) {
    return WWWEngine::Path() + std::string(name);
}

std::string ImageFile(const std::string& url) {
    return Folder(WWWEngine::ImagePath) + std::to_string(WWWEngine::UrlHash(url));
}

/// With what follows the address's last "." as its suffix, made fit for a file's name.
std::string SoundFile(const std::string& url) {
    std::string suffix = url.substr(url.rfind('.') + 1, kLongestSuffix);
    std::ranges::replace_if(
        suffix, [](char c) { return c == '/' || c == '\0'; }, '_');
    return fmt::format("{}{}.{}", Folder(WWWEngine::AudioPath), WWWEngine::UrlHash(url), suffix);
}

// The overload with an error code does not throw; a file that cannot be examined counts as absent
// and is fetched from the web.
bool Exists(const std::string& file) {
    std::error_code ignored;
    return fs::exists(file, ignored);
}

// The reference is tested here, after the wait, because the load ends in a later frame than the
// one that asked for it.
void Show(std::shared_ptr<Texture> texture, const Ref<Image>& image) {
    if (image) image->sprite = Sprite::FromTexture(std::move(texture), /*pivotShare=*/{0, 0});
}

void Play(std::shared_ptr<AudioClip> clip, const Ref<AudioSource>& source) {
    if (!source) return;
    source->clip = std::move(clip);
    source->Play();
}

void LogTime(const std::string& prefix) {
    Log::Info(prefix + StrUtils::FloatText(float(Time::SinceStart())));
}

}  // namespace

std::string WWWEngine::Path() {
    return PathUtils::persiPath() + "/WebCache";
}

// Even and odd UTF-16 units feed two separate sums, which are joined at the end; unsigned
// arithmetic lets them wrap. For "a" the first sum becomes 5381 * 33 ^ 97 = 177604 and the second
// stays 5381. Cache files are found by this number, so changing the calculation makes the existing
// ones unreachable.
std::int32_t WWWEngine::UrlHash(std::string_view url) {
    std::uint32_t sums[] = {5381, 5381};
    const std::u16string units = ToUtf16(url);
    for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) sums[i % 2] = sums[i % 2] * 33 ^ units[i];
    return std::int32_t(sums[0] + sums[1] * 1566083941u);
}

void WWWEngine::Spawn() {
    std::error_code ignored;  // The first write reports it.
    // Parent folders are created along the way, and a folder that already exists is no error.
    for (const std::string_view name : {ImagePath, AudioPath}) fs::create_directories(Folder(name), ignored);
}

void WWWEngine::LoadTextStr(std::string url, TextAction action, Callback failed, std::size_t most) {
    StartRoutine(LoadText(std::move(url), std::move(action), std::move(failed), most));
}

// The parameters are taken by value because the coroutine outlives the call: references to the
// caller's strings could dangle after the wait. Either callback may be null.
Routine WWWEngine::LoadText(std::string url, TextAction action, Callback failed, std::size_t most) {
    const UrlLoad load(url, most);
    co_await load.Finished();
    if (load.Error().empty()) {
        if (action) action(load.Text());
        co_return;
    }
    const std::string line = fmt::format("LoadText error: file{}  error{}", url, load.Error());
    Log::Error(line);
    Logger::LogUI(line);
    if (failed) failed();
}

void WWWEngine::SetGameAsyncImagebyUrl(Image& image, const std::string& url) {
    if (url.empty()) return Log::Error("SetAsyncImage url null");
    Ins().SetAsyncImage(url, image);
}

void WWWEngine::SetGameAsyncImage(Image& image, const std::string& imagename) {
    SetGameAsyncImagebyUrl(image, imagename);
}

void WWWEngine::SetAsyncImage(const std::string& url, Image& image) {
    // The file is looked for at the time of the call, so two requests for a new address made in
    // the same frame both download it. The conditional creates just the routine it picks.
    StartRoutine(Exists(ImageFile(url)) ? LoadLocalImage(url, image) : LoadWebImage(url, image));
}

Routine WWWEngine::LoadWebImage(std::string url, Ref<Image> image) {
    const UrlLoad load(WebRequest{.url = url});
    co_await load.Finished();
    if (!load.Error().empty()) co_return Log::Error("LoadWebImage error:" + load.Error());
    // An exception from decoding, encoding or writing ends in the log, and the element keeps its
    // old picture because Show comes last.
    try {
        const auto texture = load.AsTexture();
        if (!texture) co_return Log::Error("LoadWebImage Texture2D null");
        // Stored as PNG whatever format arrived, which is why ImageFile needs no suffix.
        Files::Write(ImageFile(url), texture->Pixels().EncodePng());
        Show(texture, image);
    } catch (const std::exception& error) {
        Log::Error(fmt::format("LoadWebImage exception:{}", error.what()));
    }
}

Routine WWWEngine::LoadLocalImage(std::string url, Ref<Image> image) {
    const UrlLoad load("file:///" + ImageFile(url));
    co_await load.Finished();
    if (!load.Error().empty()) co_return Log::Error("LoadLocalImage error:" + load.Error());
    const auto texture = load.AsTexture();
    if (!texture) co_return Log::Error("LoadLocalImage Texture2D null");
    Show(texture, image);
}

void WWWEngine::LoadMusicByUrl(const std::string& url, AudioSource& source) {
    if (url.empty()) return Log::Error("GetMusicByUrl url is null!");
    Ins().LoadAsyncWebMusic(url, source);
}

void WWWEngine::LoadAsyncWebMusic(const std::string& url, AudioSource& source) {
    StartRoutine(Exists(SoundFile(url)) ? LoadLocalMusic(url, source) : LoadWebMusic(url, source));
}

Routine WWWEngine::LoadWebMusic(std::string url, Ref<AudioSource> source) {
    if (url.empty()) co_return;
    const UrlLoad load(WebRequest{.url = url});
    co_await load.Finished();
    if (!load.Error().empty()) co_return Log::Error(load.Error());
    try {
        const auto clip = load.AsClip();
        if (!clip) co_return Log::Error("clip null");
        // Unlike a picture, a sound is stored with the bytes as they came, under the suffix of its
        // address.
        Files::Write(SoundFile(url), load.Bytes());
        Play(clip, source);
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
}

Routine WWWEngine::LoadLocalMusic(std::string url, Ref<AudioSource> source) {
    const UrlLoad load("file:///" + SoundFile(url));
    co_await load.Finished();
    if (!load.Error().empty()) co_return Log::Error(load.Error());
    const auto clip = load.AsClip();
    if (!clip) co_return Log::Error("clip null");
    Play(clip, source);
}

Routine WWWEngine::LoadModel(std::string url, std::string name, Progress process) {
    // Waiting for the inner routine makes this one end when the download does, not when it starts.
    co_await Ins().StartRoutine(Ins().DownFile(url, name, process));
}

Routine WWWEngine::DownFile(std::string url, std::string savePath, Progress process) {
    // The name is checked before any request is made; a refused one is logged, and `process` does
    // not run at all.
    const auto target = Files::Inside(Folder(ABundlePath), savePath);
    if (!target) co_return Log::Error("DownFile error:not a name for a download: " + savePath);
    const StopWatch::time_point started = StopWatch::now();
    LogTime("Start:");

    const UrlLoad load(url);
    // Polls instead of awaiting Finished(), so that `process` gets a call in each frame of the
    // download.
    while (!load.Done()) {
        co_await Wait::NextFrame();
        if (process) process(load);
    }
    if (load.Error().empty()) {
        CreatFile(*target, load.Bytes(), started);
    } else {
        Log::Error("DownFile error:" + load.Error());
    }
    // Comes after the file is written, so a callback that sees a finished request without an error
    // can open the file. It also runs after a failed request.
    if (process) process(load);
}

void WWWEngine::CreatFile(const fs::path& savePath, std::string_view bytes, StopWatch::time_point started) {
    Files::Write(savePath, bytes);
    // Dividing two durations gives a plain count of whole milliseconds, so 1.9 ms is logged as 1.
    Log::Info(fmt::format("下载完成,耗时:{}", (StopWatch::now() - started) / std::chrono::milliseconds(1)));
    LogTime("End:");
}
