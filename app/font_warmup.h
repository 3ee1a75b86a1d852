#pragma once

#include <thread>

namespace tarvenor {

// Reads the system's font configuration on a thread of its own while the toolkit starts, so that
// the window's first text need not wait for it (where fonts come from fontconfig). wait(), or the
// end of the object, joins the thread; nothing else changes.
class FontWarmup {
public:
    FontWarmup();
    ~FontWarmup();
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;

    void wait();

private:
    std::thread thread_;
};

} // namespace tarvenor
