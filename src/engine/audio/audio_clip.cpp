#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace {

// An Ogg page: a head, a table with the size of each segment, the segments.
constexpr std::string_view kPageMark = "OggS";
constexpr std::size_t kSampleCountAt = 6;
constexpr std::size_t kSegmentCountAt = 26;
constexpr std::size_t kPageHeadSize = 27;
// The first packet of a Vorbis stream.
constexpr std::string_view kVorbisMark = "\x01vorbis";
constexpr std::size_t kSampleRateAt = 12;

std::int64_t LittleEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) value = value << 8 | std::uint8_t(*byte);
    return std::int64_t(value);
}

/// From the pages' heads alone, so that a clip has its length on a machine that never decodes it.
std::optional<double> Duration(std::string_view pages) {
    std::int64_t rate = 0;
    std::int64_t samples = 0;
    while (!pages.empty()) {
        if (pages.size() < kPageHeadSize || !pages.starts_with(kPageMark)) return std::nullopt;
        const std::size_t segments = std::uint8_t(pages[kSegmentCountAt]);
        std::size_t size = kPageHeadSize + segments;
        for (const char segment : pages.substr(kPageHeadSize, segments)) size += std::uint8_t(segment);
        if (size > pages.size()) return std::nullopt;

        if (rate == 0) {
            const std::string_view packet = pages.substr(0, size).substr(kPageHeadSize + segments);
            if (!packet.starts_with(kVorbisMark) || packet.size() < kSampleRateAt + 4) return std::nullopt;
            rate = LittleEndian(packet.substr(kSampleRateAt, 4));
        }
        samples = std::max(samples, LittleEndian(pages.substr(kSampleCountAt, 8)));
        pages.remove_prefix(size);
    }
    if (rate == 0 || samples == 0) return std::nullopt;
    return double(samples) / double(rate);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Read(const ResourceFile& file) {
    if (auto clip = Decode(file.Name(), file.content)) return clip;
    throw std::runtime_error("is not a whole Ogg Vorbis file");
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::string content) {
    const auto seconds = Duration(content);
    if (!seconds) return nullptr;
    return std::make_shared<AudioClip>(AudioClip{std::move(name), *seconds, std::move(content)});
}
