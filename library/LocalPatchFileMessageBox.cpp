// The default notice of a rebuilt local patch file: the framework's asynchronous message box.

#include "library/device/LocalPatchFileNotice.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class MessageBoxNotice final : public LocalPatchFileNotice
{
public:
    void show() override
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::NoIcon, "Local Patch File Error",
                                                "An error was encountered in the local patch data - Your local "
                                                "patch file has been reinitialised\n"
                                                "Please contact support if this message reoccurs.",
                                                "OK");
    }
};
} // namespace

LocalPatchFileNotice& LocalPatchFileNotice::messageBox()
{
    static MessageBoxNotice notice;
    return notice;
}
