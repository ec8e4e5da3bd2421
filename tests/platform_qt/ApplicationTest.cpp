/*
 * Checks that ShowException hands its text, the current application title and the error icon to
 * the message box, using RecordingMessageBox objects that note the calls and supply the answers.
 */
#include "platform/RecordingMessageBox.h"
#include "platform/qt/Application.h"

#include <gtest/gtest.h>

namespace pendrava {
namespace {

class ApplicationTitleReset : public testing::Test {
protected:
    // The title outlives a test, and the test below expects to start with an empty one.
    void TearDown() override { SetApplicationTitle(""); }
};

TEST_F(ApplicationTitleReset, ShowExceptionShowsTheMessageUnderTheTitleAsAnError)
{
    EXPECT_EQ(ApplicationTitle(), "");
    RecordingMessageBox box;
    ShowException("before any title");
    SetApplicationTitle("Pendrava");
    ShowException("Ungültiger Gleitkommawert");
    ShowException("");
    const std::vector<RecordingMessageBox::Call> expected = {
        {"before any title", "", MB_ICONERROR},
        {"Ungültiger Gleitkommawert", "Pendrava", MB_ICONERROR},
        {"", "Pendrava", MB_ICONERROR},
    };
    EXPECT_EQ(box.calls, expected);
}

TEST(RecordingMessageBox, RestoresThePreviousHandler)
{
    RecordingMessageBox outer(7);
    {
        // The inner box answers 1 until its scope ends; only the second call may reach the outer
        // one.
        RecordingMessageBox inner;
        EXPECT_EQ(MessageBox("inner", "c", MB_OK), 1);
    }
    EXPECT_EQ(MessageBox("outer", "c", MB_OK), 7);
    ASSERT_EQ(outer.calls.size(), 1u);
    EXPECT_EQ(outer.calls[0].text, "outer");
}

} // namespace
} // namespace pendrava
