// Feeds the settings reader a settings file's bytes, and reads every setting from the result as the
// settings manager does: the forwarding switch as a number, the tab switch as text and the saved
// audio set-up as XML.
//
// Settings the reader accepts must survive the next save: what the writer writes of them reads back
// as the same values, so a person's settings are never lost to a file the program wrote itself.
// (Line ends inside an XML value's text come back as line feeds: the framework's writer leaves a
// carriage return in element text as it is, and its reader folds it into a line end. No value the
// program stores has text inside its elements.)

#include "FuzzHarness.h"
#include "core/settings/QVT_Settings_File.h"

namespace
{
juce::File neverWritten() { return juce::File::getCurrentWorkingDirectory().getChildFile ("never written"); }

juce::String withLineFeeds (const juce::String& text) { return text.replace ("\r\n", "\n").replace ("\r", "\n"); }

void requireSaveReadsBack (QVT_Settings_File& settings)
{
    static QVT_Settings_File reread (neverWritten());

    juce::MemoryOutputStream written;
    settings.write (written);
    Fuzz::require (reread.read (written.getMemoryBlock()) == QVT_Settings_File::LoadResult::loaded,
                   "the reader takes what the writer wrote of settings it read");

    const auto& values = settings.getAllProperties();
    const auto& rereadValues = reread.getAllProperties();
    Fuzz::require (rereadValues.size() == values.size(), "a save keeps every setting");

    for (const auto& key : values.getAllKeys())
        Fuzz::require (rereadValues.containsKey (key) &&
                           withLineFeeds (rereadValues[key]) == withLineFeeds (values[key]),
                       "a save keeps every setting's value");
}
} // namespace

// Every new attribute name an input holds joins the framework's identifier pool for good.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv) { return Fuzz::leaveLeakChecksToTheEnd (argc, argv); }

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Fuzz::Process process;
    static QVT_Settings_File settings (neverWritten());
    Fuzz::sweepNamePool();

    if (settings.read (juce::MemoryBlock (data, size)) != QVT_Settings_File::LoadResult::loaded)
        return 0;

    Fuzz::require (!settings.hasUnsavedChanges(), "a settings file read leaves nothing unsaved");
    settings.getIntValue ("thirdPartyMidiForward", -1);
    settings.getValue ("midiTabSwitch", "Off");

    if (const auto audio = settings.getXmlValue ("audioSettings"))
        audio->toString();

    requireSaveReadsBack (settings);
    return 0;
}
