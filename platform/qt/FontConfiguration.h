#pragma once
// Reading the system's font configuration (some dozens of XML files) is the largest single cost of
// opening the window. A preload reads it on a thread of its own while the application object is
// being made; Wait() returns when it is read. Wait before anything measures or draws text: a text
// measured earlier would read the configuration a second time instead of waiting for it.
#include <thread>

namespace pendrava {

class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

    void Wait();

private:
    std::thread thread_;
};

} // namespace pendrava
