/*
 * Finds the system's fonts through fontconfig, measures characters with SDL_ttf and draws them
 * from a shared glyph atlas. Everything goes through one `FontSet`, made on first use, which opens
 * a face when it is first asked for and remembers what it learnt about each character. Measuring
 * and rasterising share the same open fonts and switch their size as needed. Drawing looks in the
 * atlas first and rasterises only what is missing there.
 */
#include "engine/render/fonts.h"

#include <array>
#include <map>
#include <unordered_map>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/assets/asset_value.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/painter.h"

namespace {

// The first three stand in the order of `Typeface`, whose values serve as indices; `kFallback` is
// the index of the last.
constexpr const char* kPatterns[] = {"Quicksand:bold", "Liberation Sans", "Liberation Sans:bold",
                                     "WenQuanYi Micro Hei:lang=zh-cn"};
constexpr int kFallback = 3;
/// Large enough that a whole-pixel advance is as good as exact.
constexpr int kMeasuringSize = 2048;

TTF_Font* OpenFont(const char* name) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    int index = 0;
    TTF_Font* font = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        font = TTF_OpenFontIndex(reinterpret_cast<const char*>(file), kMeasuringSize, index);
    }
    // `file` belongs to `match`, so the pattern may go only after the font has been opened.
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    if (!font) Log::Error(std::string("no font for ") + name);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_NONE);
    return font;
}

/// The open fonts and what has been asked of them.
class FontSet {
public:
    struct Letter {
        int face;
        bool provided;
        float advance;
    };

    FontSet() { TTF_Init(); }
    FontSet(const FontSet&) = delete;
    ~FontSet() {
        // Fonts must be closed while SDL_ttf is still running.
        for (const auto& [index, face] : faces) TTF_CloseFont(face.font);
        TTF_Quit();
        FcFini();
    }

    const Letter& Find(Typeface typeface, char32_t code) {
        const auto [entry, isNew] = letters[int(typeface)].try_emplace(code);
        Letter& letter = entry->second;
        if (!isNew) return letter;
        // A character that neither font has is also put down to the fallback, with `provided`
        // false.
        letter.face = Provides(int(typeface), code) ? int(typeface) : kFallback;
        letter.provided = Provides(letter.face, code);
        int advance = 0;
        if (TTF_Font* font = Sized(letter.face, kMeasuringSize)) {
            TTF_GlyphMetrics32(font, code, nullptr, nullptr, nullptr, nullptr, &advance);
        }
        // An advance of 1024 at size 2048 is stored as 0.5, which makes 10 at text size 20.
        letter.advance = float(advance) / kMeasuringSize;
        return letter;
    }

    GlyphShape Rasterise(Typeface typeface, char32_t code, int pixels) {
        TTF_Font* font = Sized(Find(typeface, code).face, pixels);
        SDL_Surface* line = font ? TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}) : nullptr;
        if (!line) return {};
        // The surface is a whole line; it starts further left or higher up when the glyph sticks out there.
        int left = 0;
        int top = 0;
        TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
        // A glyph with `left` = -2 has its pen 2 pixels into the surface; with `left` = 3 the
        // surface starts at the pen, so the pen is at 0.
        return {Bitmap::Take(line), {std::max(-left, 0), std::max(top, TTF_FontAscent(font))}};
    }

    GlyphAtlas atlas;

private:
    struct Face {
        TTF_Font* font = nullptr;
        int size = kMeasuringSize;
    };

    Face& Open(int index) {
        const auto [entry, isNew] = faces.try_emplace(index);
        // A font that fails to open is kept as null, so it is neither tried nor logged again.
        if (isNew) entry->second.font = OpenFont(kPatterns[index]);
        return entry->second;
    }

    bool Provides(int index, char32_t code) {
        TTF_Font* font = Open(index).font;
        return font && TTF_GlyphIsProvided32(font, code);
    }

    TTF_Font* Sized(int index, int size) {
        Face& face = Open(index);
        // The size is changed only when it differs from the last one asked of this face.
        if (face.font && std::exchange(face.size, size) != size) TTF_SetFontSize(face.font, size);
        return face.font;
    }

    std::map<int, Face> faces;
    std::array<std::unordered_map<char32_t, Letter>, 3> letters;
};

std::unique_ptr<FontSet> openFonts;

FontSet& Set() {
    if (!openFonts) openFonts = std::make_unique<FontSet>();
    return *openFonts;
}

}  // namespace

void ReadValue(const AssetValue& from, Typeface& to) {
    ReadEnum(from, to, {"title", "body", "bold"});
}

bool Fonts::Has(Typeface typeface, char32_t code) {
    return Set().Find(typeface, code).provided;
}

float Fonts::Advance(Typeface typeface, char32_t code) {
    return Set().Find(typeface, code).advance;
}

float Fonts::Width(Typeface typeface, std::string_view text, float size) {
    float width = 0;
    for (const char32_t code : DecodeUtf8(text)) width += Advance(typeface, code);
    return width * size;
}

void Fonts::Draw(Painter& painter, char32_t code, const GlyphStyle& style, const Affine& penToWorld, Color color) {
    // Outlines are rounded to half pixels, so that nearly equal ones share a glyph: 1.3 becomes 3
    // halves, or 1.5. The cap of 32 keeps the value at 64 or less, clear of the bits for `pixels`
    // in the key.
    const int halfPixels = int(std::lround(std::min(style.outline, 32.0f) * 2));
    const std::uint64_t key =
        std::uint64_t(code) << 32 | std::uint64_t(style.pixels) << 16 | halfPixels << 2 | int(style.typeface);
    GlyphAtlas& atlas = Set().atlas;
    const GlyphAtlas::Glyph* glyph = atlas.Find(painter, key);
    if (!glyph) {
        glyph = &atlas.Add(painter, key, Set().Rasterise(style.typeface, code, style.pixels), float(halfPixels) / 2);
    }
    // A character without visible pixels, such as a space, has nothing to draw.
    if (glyph->area.Empty()) return;
    // Bound only now, because `Add` may have replaced the atlas texture.
    painter.Bind(&atlas.Pixels());
    painter.Quad(penToWorld, glyph->area, glyph->uv, color);
}

std::size_t Fonts::AtlasBytes() {
    const Size size = Set().atlas.Pixels().size;
    return std::size_t(size.x) * size.y * 4;
}

void Fonts::Close() {
    // This also destroys the atlas texture. Any later call to the functions above that need a
    // `FontSet` would make a new one.
    openFonts.reset();
}
