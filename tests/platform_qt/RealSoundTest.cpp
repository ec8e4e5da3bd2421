#include "platform/qt/RealSound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace pendrava {
namespace {

// Everything written to fd 2 while the action runs.
template <class Action>
std::string CaptureStderr(Action action)
{
    std::FILE* sink = std::tmpfile();
    if (!sink)
        return "(no temporary file)";
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(fileno(sink), 2);
    action();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string captured;
    std::rewind(sink);
    for (int c; (c = std::fgetc(sink)) != EOF;)
        captured += static_cast<char>(c);
    std::fclose(sink);
    return captured;
}

// These machines have no sound device: both sounds must fall back to the bell, return, and stay quiet.
TEST(RealSoundSink, WithoutDeviceReturnsAndPrintsNothing)
{
    int returned = 0;
    const std::string printed = CaptureStderr([&] {
        RealSoundSink sink;
        sink.Beep(1000, 100);
        ++returned;
        sink.MessageBeep(MB_ICONERROR);
        ++returned;
        sink.Beep(1000, 100);
        sink.MessageBeep(MB_ICONERROR);
        sink.MessageBeep(MB_OK);
        ++returned;
    });
    EXPECT_EQ(returned, 3);
    EXPECT_EQ(printed, "");
}

TEST(MessageBeepEventId, NamesTheThemeEventOfEachType)
{
    EXPECT_STREQ(MessageBeepEventId(MB_ICONERROR), "dialog-error");
    EXPECT_STREQ(MessageBeepEventId(MB_ICONERROR | 0x01), "dialog-error"); // buttons do not change the sound
    EXPECT_STREQ(MessageBeepEventId(0x30), "dialog-warning");
    EXPECT_STREQ(MessageBeepEventId(0x40), "dialog-information");
    EXPECT_STREQ(MessageBeepEventId(0x20), "dialog-question");
    EXPECT_STREQ(MessageBeepEventId(MB_OK), "bell");
}

} // namespace
} // namespace pendrava
