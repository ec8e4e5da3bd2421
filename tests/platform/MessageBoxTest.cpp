// A box's reading for assistive technology: the handler finds it while the box is up, for that box's
// text only, and it is gone once the box is closed.
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pendrava {
namespace {

TEST(MessageReadAloud, IsTheReadingOfTheBoxBeingShown)
{
    std::vector<std::string> readings; // as the handler found them, box by box
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
        readings.push_back(MessageReadAloud(text));
        if (text == "outer re-\nsistance") {
            // A box shown while another is up has its own reading, or none.
            MessageBox("inner", "", MB_OK, "inner read");
            MessageBox("plain", "", MB_OK);
            readings.push_back(MessageReadAloud(text)); // the outer one's again
            readings.push_back(MessageReadAloud("another text"));
        }
        return 7;
    });
    EXPECT_EQ(MessageBox("outer re-\nsistance", "caption", MB_OK, "outer resistance"), 7);
    EXPECT_EQ(MessageBox("plain after", "caption", MB_OK), 7);
    SetMessageBoxHandler(previous);

    EXPECT_EQ(readings, (std::vector<std::string>{"outer resistance", "inner read", "plain", "outer resistance",
                                                  "another text", "plain after"}));
    EXPECT_EQ(MessageReadAloud("outer re-\nsistance"), "outer re-\nsistance") << "no box is up";
}

TEST(MessageReadAloud, WithoutAHandlerNothingIsShown)
{
    const MessageBoxHandler previous = SetMessageBoxHandler(nullptr);
    EXPECT_EQ(MessageBox("text", "caption", MB_OK, "reading"), 0);
    SetMessageBoxHandler(previous);
}

} // namespace
} // namespace pendrava
