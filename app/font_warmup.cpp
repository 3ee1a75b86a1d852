#include "app/font_warmup.h"

#if defined(TARVENOR_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace tarvenor {

FontWarmup::FontWarmup() {
#if defined(TARVENOR_FONTCONFIG)
    // The configuration is made once per process, whichever thread asks first; the toolkit's own
    // request then finds it made.
    thread_ = std::thread([] { FcInit(); });
#endif
}

FontWarmup::~FontWarmup() {
    wait();
}

void FontWarmup::wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace tarvenor
