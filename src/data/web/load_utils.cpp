/*
 * Fills image elements through the web loader or from packaged sprites, and assigns a sprite just
 * when the lookup yields one.
 */
#include "data/web/load_utils.h"

#include <fmt/format.h>

#include "data/web/www_engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "framework/utils/resource_loader.h"

void LoadUtils::SetImage(const std::string& url, Image& image, std::string_view befor) {
    if (url.starts_with("http")) return WWWEngine::SetGameAsyncImagebyUrl(image, url);

    // "icon/7.png" becomes "icon/7". The cut is at the first dot, and a name without "png" keeps
    // its dots.
    const std::string name = url.find("png") == std::string::npos ? url : url.substr(0, url.find('.'));
    if (!Files::Inside(befor, name)) return;  // The name may be the server's or another player's.
    if (auto sprite = ResourceLoader::Ins().Load<Sprite>(std::string(befor) + name)) image.sprite = std::move(sprite);
}

void LoadUtils::SetChildImage(Image& image, std::string_view url, const std::string& name) {
    const auto sheet = ResourceLoader::Ins().Load<SpriteSheet>(url);
    // A missing sheet is logged, while a missing part of a sheet that was found passes silently.
    if (!sheet) return Log::Error(fmt::format("SetChildImage url error:{}", url));
    if (auto sprite = sheet->Part(name)) image.sprite = std::move(sprite);
}

std::string LoadUtils::GetAvatarBox(int /*score*/) {
    return "";
}
