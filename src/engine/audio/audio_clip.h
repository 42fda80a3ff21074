#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/resources.h"

/// A sound or a piece of music. It stays compressed; only the speaker decodes it.
struct AudioClip {
    static constexpr std::string_view kExtensions[] = {".ogg"};
    static std::shared_ptr<AudioClip> Read(const ResourceFile& file);

    /// Null for anything but an Ogg Vorbis file's content.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::string content);

    std::string name;
    double seconds = 0;
    std::string content;
};
