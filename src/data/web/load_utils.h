#pragma once

#include <string>
#include <string_view>

class Image;

/// Puts pictures into image elements. One that cannot be found leaves the element as it is.
namespace LoadUtils {

/// A `url` that begins with "http" is a web picture, which arrives later; any other is the name of a packaged sprite
/// in the folder `befor`.
void SetImage(const std::string& url, Image& image, std::string_view befor = "");
/// The part `name` of the packaged sheet `url`.
void SetChildImage(Image& image, std::string_view url, const std::string& name);
/// No score earns a frame for the avatar.
std::string GetAvatarBox(int score);

}  // namespace LoadUtils
