#pragma once

#include <optional>
#include <string>

/// Ends the game at the first of its own files that cannot be loaded, which would leave a scene, a screen or a level
/// half built: the engine quits after that frame, and nothing more is logged, so that the file's error can be the
/// program's last line. One at a time.
class AssetGuard {
public:
    AssetGuard();
    AssetGuard(const AssetGuard&) = delete;
    ~AssetGuard();

    /// The error of the first broken file, which names it.
    const std::optional<std::string>& Broken() const { return broken; }

private:
    std::optional<std::string> broken;
};
