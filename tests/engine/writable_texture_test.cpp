/*
 * Paints a texture, shows it on a small screen and reads that screen back into a second texture.
 */
#include "engine/render/writable_texture.h"

#include <gmock/gmock.h>

#include "engine/ui/gui.h"
#include "support/driver.h"

TEST(WritableTexture, ShowsWhatIsAppliedAndReadsTheScreenFromTheLowerLeft) {
    const Color red{1, 0, 0}, blue{0, 0, 1};
    Driver game({.windowSize = {40, 40}});
    const auto flag = std::make_shared<WritableTexture>(Size{1, 4}, TextureFormat::rgb24);
    // Pixels run from the bottom row up. The format keeps no alpha, so the faded red shows as full
    // red.
    flag->Paint(std::vector{red.Faded(0), red, blue, blue});
    Gui::Picture({{}, {40, 40}}, flag);
    EXPECT_NE(Engine::Capture().At(20, 38), red);
    flag->Apply();
    EXPECT_EQ(Engine::Capture().At(20, 38), red);

    WritableTexture photo({60, 60});
    // The area starts 10 left of the screen, so pixel 30 here is screen column 20.
    photo.ReadScreen({-10, 0}, {100, 100});
    EXPECT_EQ(photo.Pixel(30, 1), red);
    EXPECT_EQ(photo.Pixel(30, 38), blue);
    EXPECT_EQ(photo.Pixel(5, 1).a, 0) << "left of the screen";
    // The decoded picture counts rows from the top: 60 - 1 - 1 = 58.
    EXPECT_EQ(Bitmap::Decode(photo.EncodePng())->At(30, 58), red);
    EXPECT_THROW(photo.Paint(std::vector{red}), std::out_of_range);
}
