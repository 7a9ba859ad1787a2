// Feeds the settings reader a settings file's bytes, and reads every setting from the result as the
// settings manager does: the forwarding switch as a number, the tab switch as text and the saved
// audio set-up as XML.

#include "FuzzHarness.h"
#include "core/settings/QVT_Settings_File.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Fuzz::Process process;
    static QVT_Settings_File settings (juce::File::getCurrentWorkingDirectory().getChildFile ("never written"));

    if (settings.read (juce::MemoryBlock (data, size)) != QVT_Settings_File::LoadResult::loaded)
        return 0;

    Fuzz::require (!settings.hasUnsavedChanges(), "a settings file read leaves nothing unsaved");
    settings.getIntValue ("thirdPartyMidiForward", -1);
    settings.getValue ("midiTabSwitch", "Off");

    if (const auto audio = settings.getXmlValue ("audioSettings"))
        audio->toString();

    return 0;
}
