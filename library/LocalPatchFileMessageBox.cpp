/*
 * Builds the message box that tells of a rebuilt local patch file, and supplies the default notice
 * object that shows it.
 */
#include "library/LocalPatchFileMessageBox.h"

#include "library/device/LocalPatchFileNotice.h"

namespace
{
class MessageBoxNotice final : public LocalPatchFileNotice
{
public:
    void show() override { juce::AlertWindow::showAsync (localPatchFileMessageBoxOptions(), nullptr); }
};
} // namespace

juce::MessageBoxOptions localPatchFileMessageBoxOptions()
{
    return juce::MessageBoxOptions()
        .withIconType (juce::MessageBoxIconType::NoIcon)
        .withTitle ("Local Patch File Error")
        .withMessage ("An error was encountered in the local patch data - Your local patch file has been "
                      "reinitialised\nPlease contact support if this message reoccurs.")
        .withButton ("OK");
}

LocalPatchFileNotice& LocalPatchFileNotice::messageBox()
{
    // One object shared by the whole program, made on the first call; callers get a reference and
    // do not own it.
    static MessageBoxNotice notice;
    return notice;
}
