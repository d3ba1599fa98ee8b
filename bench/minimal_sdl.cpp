// The start-up baseline: the least an SDL program does to show one frame (a window, a renderer,
// a clear and a present), measured as a whole process by bench/startup.sh. Like the game, it writes
// the monotonic clock's reading (ns) to the file ZUU_FIRST_FRAME_STAMP names once the frame is shown.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, 320, 480, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (const char* file = std::getenv("ZUU_FIRST_FRAME_STAMP")) {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        FILE* f = std::fopen(file, "w");
        if (!f) return 1;
        std::fprintf(f, "%lld", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
        std::fclose(f);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
