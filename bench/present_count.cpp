// Counts the pictures that a program presents, for bench/from_outside.sh. Loaded into the program with LD_PRELOAD, it
// stands in for SDL_RenderPresent and adds one to a number in the file that ZELVANE_PRESENT_COUNT names, which is
// mapped into memory, so that the script can read it while the program runs and no frame makes a system call more.
#include <atomic>
#include <cstdint>
#include <cstdlib>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

struct SDL_Renderer;

namespace {

using Count = std::atomic<std::uint64_t>;

/// Null where there is no file to count in: the script then reads no pictures, and says so.
Count* Counter() {
    static Count* const counter = []() -> Count* {
        const char* path = std::getenv("ZELVANE_PRESENT_COUNT");
        const int file = path ? open(path, O_RDWR | O_CREAT, 0600) : -1;
        if (file < 0) return nullptr;
        void* shared = ftruncate(file, sizeof(Count)) == 0
                           ? mmap(nullptr, sizeof(Count), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0)
                           : MAP_FAILED;
        close(file);
        return shared == MAP_FAILED ? nullptr : static_cast<Count*>(shared);
    }();
    return counter;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    present(renderer);
    if (Count* counter = Counter()) counter->fetch_add(1, std::memory_order_relaxed);
}
