#include "platform/qt/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace pendrava {

FontConfigurationPreload::FontConfigurationPreload()
{
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: the configuration is read when the first text is measured.
    }
}

FontConfigurationPreload::~FontConfigurationPreload() { Wait(); }

void FontConfigurationPreload::Wait()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace pendrava
