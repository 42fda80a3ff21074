#pragma once

#include "engine/core/math.h"

/// The window's picture, in real pixels.
namespace Screen {

Size PixelSize();
inline int Width() {
    return PixelSize().x;
}
inline int Height() {
    return PixelSize().y;
}

void Resize(Size size);

/// Whether an input field wants the keyboard; `caret` (pixels from the lower left) is where an input method shows
/// its candidates.
void BeginTextEntry(Rect caret);
void EndTextEntry();

}  // namespace Screen
