#include <emscripten.h>

#include "engine/base/ProcessClock.h"

namespace eng {

// A page's process is its navigation: the browser's clock for the page (performance.now())
// counts from it, so start-up figures include fetching and compiling the page's files.
double ProcessClock::SecondsSinceStart() {
    return emscripten_get_now() / 1000.0;
}

}  // namespace eng
