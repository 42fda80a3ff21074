/*
 * Opens an SDL window, uploads one generated picture to a texture, and times repeated rounds of
 * clearing, copying and presenting it. The first draw happens before the FrameMeter exists, so its
 * cost goes into first_frame_s and not into the averages. The figures leave through Report as
 * lines on standard output.
 */
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#include "figures.h"

/// The yardstick for the game: a window that draws one full-screen picture, with SDL's defaults. It draws 300
/// pictures, or as many as its argument says.
int main(int argc, char** argv) {
    constexpr int kWidth = 1280, kHeight = 720;
    const int kFrames = argc > 1 ? std::atoi(argv[1]) : 300;

    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("Bare window", 0, 0, kWidth, kHeight, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    // Null from either call above makes SDL_CreateTexture fail as well, so this check covers all
    // three.
    if (!picture) {
        fmt::print(stderr, "cannot open a window: {}\n", SDL_GetError());
        return 1;
    }
    {
        std::vector<std::uint32_t> pixels(kWidth * kHeight);
        // The count covers 921,600 values, fewer than 2^24, so the top byte stays 0xff, which is
        // alpha on a little-endian machine.
        std::iota(pixels.begin(), pixels.end(), 0xff000000);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), kWidth * 4);
    }
    const auto draw = [&] {
        SDL_PumpEvents();
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    };

    draw();
    Report("first_frame_s", SecondsSinceStart());
    FrameMeter meter;
    for (int i = 0; i < kFrames; ++i) {
        draw();
        meter.EndFrame();
    }
    meter.ReportAs("frame");
    SDL_Quit();
}
