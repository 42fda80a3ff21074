#pragma once

#include <cstddef>
#include <memory>
#include <stop_token>
#include <string>

#include "engine/net/web_request.h"
#include "engine/scene/routine.h"

class BitmapTexture;
struct AudioClip;

/// Reads what an address names: the web, a file ("file://" and its path as it is) or a packaged asset
/// (`PackagedRoot()` and its name). It starts when it is made and is given up when it is destroyed. Main thread only.
///
///     const UrlLoad load(url);
///     co_await load.Finished();
///     if (load.Error().empty()) Show(load.Text());
class UrlLoad {
public:
    /// The most that a load takes in, unless it asks for less.
    static constexpr std::size_t kLargest = 256 << 20;

    static std::string PackagedRoot();

    /// More than `most` bytes are an error, and no more are read.
    explicit UrlLoad(std::string url, std::size_t most = kLargest);
    /// From the web alone: for a POST, and for every address that comes from outside.
    explicit UrlLoad(WebRequest request);
    UrlLoad(const UrlLoad&) = delete;
    ~UrlLoad() { cancel.request_stop(); }

    bool Done() const;
    /// At least one frame.
    Wait Finished() const;
    /// From 0 to 1.
    float Progress() const;

    // All of these are empty until it is done.
    /// Empty after success. A status outside 200 to 299 is an error.
    const std::string& Error() const;
    const std::string& Bytes() const;
    /// The bytes without a byte order mark.
    std::string Text() const;
    /// Null unless the bytes are a PNG or JPEG picture.
    std::shared_ptr<BitmapTexture> AsTexture() const;
    /// Null unless the bytes are an Ogg Vorbis sound.
    std::shared_ptr<AudioClip> AsClip() const;

    const std::string url;

private:
    struct State;

    void Download(WebRequest request);

    std::shared_ptr<State> state;
    std::stop_source cancel;
};
