// The first synthesizer library's default notice: the framework's message box with the
// title, text and single button, and no icon. (It is not put on screen here: without a window
// manager, the alert window's X requests fail in a process that is no application.)

#include "library/LocalPatchFileMessageBox.h"

#include <gtest/gtest.h>

TEST (LocalPatchFileMessageBox, HasThePartsTitleTextAndOneButton)
{
    const auto options = localPatchFileMessageBoxOptions();

    EXPECT_EQ (options.getIconType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_EQ (options.getTitle(), "Local Patch File Error");
    EXPECT_EQ (options.getMessage(), "An error was encountered in the local patch data - Your local patch file has "
                                     "been reinitialised\nPlease contact support if this message reoccurs.");
    ASSERT_EQ (options.getNumButtons(), 1);
    EXPECT_EQ (options.getButtonText (0), "OK");
}
