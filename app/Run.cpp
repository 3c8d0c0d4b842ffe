#include "app/Options.h"

#include <cstdio>
#include <cstdlib>

namespace orvo::app {

int RunPlay(Options options) {
    ResolveDefaults(options);
    std::printf("orvo play: the game cannot start yet; only its saved records and catalogues exist.\n");
    return EXIT_FAILURE;
}

int RunAutoplay(Options options, int) {
    ResolveDefaults(options);
    std::printf("orvo autoplay: the game cannot start yet; only its saved records and catalogues exist.\n");
    return EXIT_FAILURE;
}

}  // namespace orvo::app
