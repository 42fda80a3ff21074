/*
 * Turns an address into bytes, kept in a `State` that the load shares with its web callbacks. A
 * file or a packaged asset is read inside the constructor, so such a load is done when the
 * constructor returns. Other addresses go to `WebClient`, whose callbacks fill the `State` later,
 * possibly on another thread. `done` is stored last, and the accessors look at it before they
 * touch the texts.
 */
#include "engine/net/url_load.h"

#include <atomic>

#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/files.h"
#include "engine/core/utf8.h"
#include "engine/net/web_client.h"
#include "engine/render/texture.h"

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kPackageScheme = "jar:file://";
constexpr std::string_view kInsidePackage = "!/assets/";
constexpr auto kStallTimeout = std::chrono::seconds(30);

// Handed out by reference while a load is under way, so that no reader touches a text that is
// still being written.
const std::string kNothing;

std::optional<std::filesystem::path> LocalFile(std::string_view url) {
    if (url.starts_with(kFileScheme)) return url.substr(kFileScheme.size());
    const std::size_t inside = url.find(kInsidePackage);
    if (inside == std::string_view::npos) return std::nullopt;
    return Resources::Locate(url.substr(inside + kInsidePackage.size()));
}

}  // namespace

struct UrlLoad::State {
    void Finish(std::string failure, std::string content) {
        error = std::move(failure);
        if (error.empty()) bytes = std::move(content);
        progress = 1;
        // Must stay last: whoever sees true here also sees the texts written above.
        done = true;
    }

    std::atomic<float> progress = 0;
    std::atomic<bool> done = false;  // Hands the texts over to the main thread.
    std::string error;
    std::string bytes;
};

std::string UrlLoad::PackagedRoot() {
    return std::string(kPackageScheme) + Files::ProgramFolder().string() + std::string(kInsidePackage);
}

UrlLoad::UrlLoad(std::string address, std::size_t most) : url(std::move(address)), state(std::make_shared<State>()) {
    if (!url.starts_with(kFileScheme) && !url.starts_with(kPackageScheme)) {
        Download({.url = url, .replyLimit = most});
        return;
    }
    const auto file = LocalFile(url);
    auto content = file ? Files::Read(*file, most) : std::nullopt;
    // The two arguments may be evaluated in either order: moving the text out leaves the optional
    // engaged, so the test gives the same answer.
    state->Finish(content ? "" : fmt::format("The file cannot be read, or holds more than {} bytes", most),
                  std::move(content).value_or(""));
}

UrlLoad::UrlLoad(WebRequest request) : url(request.url), state(std::make_shared<State>()) {
    Download(std::move(request));
}

void UrlLoad::Download(WebRequest request) {
    request.cancel = cancel.get_token();
    request.stallTimeout = kStallTimeout;
    // Holds the `State` and not `this`, since the exchange may outlive the load by a moment.
    request.onProgress = [state = state](float share) { state->progress = share; };
    WebClient::Send(std::move(request),
                    [state = state](WebReply reply) { state->Finish(reply.Failure(), std::move(reply.body)); });
}

bool UrlLoad::Done() const {
    return state->done;
}

Wait UrlLoad::Finished() const {
    return Wait::Until([state = state] { return state->done.load(); });
}

float UrlLoad::Progress() const {
    return state->progress;
}

const std::string& UrlLoad::Error() const {
    return Done() ? state->error : kNothing;
}

const std::string& UrlLoad::Bytes() const {
    return Done() ? state->bytes : kNothing;
}

std::string UrlLoad::Text() const {
    return std::string(WithoutByteOrderMark(Bytes()));
}

std::shared_ptr<BitmapTexture> UrlLoad::AsTexture() const {
    auto pixels = Bitmap::Decode(Bytes());
    return pixels ? std::make_shared<BitmapTexture>(std::move(*pixels)) : nullptr;
}

std::shared_ptr<AudioClip> UrlLoad::AsClip() const {
    // The clip is named by what follows the last slash. Without a slash, `npos + 1` wraps to 0 and
    // the whole address is the name.
    return AudioClip::Decode(url.substr(url.rfind('/') + 1), Bytes());
}
