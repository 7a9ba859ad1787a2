// The settings file "VAZIRura.settings" mirrored into the manager tree: defaults on a first start,
// stored values on the next, one atomic write 3000 ms after the last change, and a damaged file
// kept until a setting really changes.

#include <gtest/gtest.h>

#include "../audio/TestAudioDeviceType.h"
#include "core/audio/QVT_Audio_Device_Manager_App.h"
#include "core/audio/QVT_Audio_Device_Manager_Plugin.h"
#include "core/settings/QVT_Settings_Manager.h"
#include "core/trees/QVT_Tree_Templates.h"
#include "support/ManualClock.h"
#include "support/MessagePump.h"

#include <unistd.h>

namespace
{
juce::String settingsXml (const juce::String& forward, const juce::String& tabSwitch)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"thirdPartyMidiForward\" "
           "val=\"" +
           forward + "\"/>\n  <VALUE name=\"midiTabSwitch\" val=\"" + tabSwitch + "\"/>\n</PROPERTIES>\n";
}

struct SettingsManagerTest : testing::Test
{
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("vaz_settings_test_" + juce::Uuid().toString());
    juce::File file = folder.getChildFile ("VAZIRura.settings");
    ManualClock clock;
    QVT_Audio_Device_Manager_Plugin pluginAudio;
    juce::ValueTree manager = QVT_Tree_Templates::createManagerTree();

    ~SettingsManagerTest() override { folder.deleteRecursively(); }

    std::unique_ptr<QVT_Settings_Manager> start (QVT_Audio_Device_Manager* audio = nullptr)
    {
        return std::make_unique<QVT_Settings_Manager> (manager, audio != nullptr ? *audio : pluginAudio, folder, clock);
    }

    void writeFile (const juce::String& text)
    {
        folder.createDirectory();
        ASSERT_TRUE (file.replaceWithText (text, false, false, "\n"));
    }

    /** The stored value of a key as the file holds it now; "<absent>" when it is not there. */
    juce::String stored (const juce::String& key) const
    {
        if (const auto xml = juce::parseXMLIfTagMatches (file, "PROPERTIES"))
            for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
                if (value->getStringAttribute ("name") == key)
                    return value->getStringAttribute ("val");

        return "<absent>";
    }

    juce::String tree (const char* property) const { return manager[property].toString(); }
};
} // namespace

TEST_F (SettingsManagerTest, FirstStartWritesTheDefaultsThreeSecondsLater)
{
    auto settings = start();

    EXPECT_EQ (tree ("MidiForwarding"), "False") << "the template's True is not a saved choice";
    EXPECT_EQ (tree ("MidiTabSwitch"), "Off");
    EXPECT_EQ (settings->getSettingsFile(), file);

    clock.advance (QVT_Settings_Manager::saveDelayMs - 1);
    EXPECT_FALSE (file.exists());
    clock.advance (1);
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (stored ("thirdPartyMidiForward"), "0");
    EXPECT_EQ (stored ("midiTabSwitch"), "Off");
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1)
        << "no temporary file is left beside it";
}

TEST_F (SettingsManagerTest, StoredValuesReachTheTree)
{
    struct Case
    {
        const char* forward;
        const char* tabSwitch;
        const char* expectedForwarding;
    };

    // Only exactly the integer 1 forwards; the tab switch is copied as it is.
    const Case cases[] = {
        { "1", "CC", "True" },  { "0", "All", "False" },         { "True", "Off", "False" },
        { "2", "CC", "False" }, { "yes", "Sometimes", "False" },
    };

    for (const auto& c : cases)
    {
        manager = QVT_Tree_Templates::createManagerTree();
        writeFile (settingsXml (c.forward, c.tabSwitch));
        auto settings = start();

        EXPECT_EQ (tree ("MidiForwarding"), c.expectedForwarding) << c.forward;
        EXPECT_EQ (tree ("MidiTabSwitch"), c.tabSwitch) << c.tabSwitch;
    }
}

TEST_F (SettingsManagerTest, AFileThatAlreadyHoldsTheTreeValuesIsNotWritten)
{
    const auto original = settingsXml ("1", "CC").replace ("\n", "\n\n"); // a layout our writer never makes
    writeFile (original);
    auto settings = start();

    clock.advance (2 * QVT_Settings_Manager::saveDelayMs);
    settings.reset();
    EXPECT_EQ (file.loadFileAsString(), original);
}

TEST_F (SettingsManagerTest, ChangesAreWrittenOnceThreeSecondsAfterTheLast)
{
    writeFile (settingsXml ("0", "Off"));
    auto settings = start();

    manager.setProperty ("MidiTabSwitch", "CC", nullptr);
    clock.advance (2000);
    manager.setProperty ("MidiTabSwitch", "All", nullptr);
    manager.setProperty ("MidiForwarding", "yes", nullptr); // anything but True stores 0
    manager.getChildWithName ("Filter").setProperty ("Notes", "True", nullptr);
    manager.setProperty ("LegacyPolyMode", "True", nullptr);

    clock.advance (QVT_Settings_Manager::saveDelayMs - 1);
    EXPECT_EQ (stored ("midiTabSwitch"), "Off") << "the second change restarted the delay";
    clock.advance (1);
    EXPECT_EQ (stored ("midiTabSwitch"), "All");
    EXPECT_EQ (stored ("thirdPartyMidiForward"), "0");
    EXPECT_EQ (stored ("Notes"), "<absent>") << "a child tree's property is no setting";
    EXPECT_EQ (stored ("LegacyPolyMode"), "<absent>");

    manager.setProperty ("MidiForwarding", "True", nullptr);
    clock.advance (QVT_Settings_Manager::saveDelayMs);
    EXPECT_EQ (stored ("thirdPartyMidiForward"), "1");
}

TEST_F (SettingsManagerTest, ShutDownWritesPendingChanges)
{
    writeFile (settingsXml ("0", "Off"));
    auto settings = start();
    manager.setProperty ("MidiTabSwitch", "All", nullptr);

    settings.reset();
    EXPECT_EQ (stored ("midiTabSwitch"), "All");
}

TEST_F (SettingsManagerTest, SavingReplacesTheFileInsteadOfRewritingIt)
{
    // A hard link keeps the old file's contents when the new file is renamed over the name; a
    // rewrite in place would change what the link shows, and a crash mid-write would truncate it.
    writeFile (settingsXml ("0", "Off"));
    const auto link = folder.getChildFile ("before.settings");
    ASSERT_EQ (::link (file.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

    auto settings = start();
    manager.setProperty ("MidiTabSwitch", "All", nullptr);
    clock.advance (QVT_Settings_Manager::saveDelayMs);

    EXPECT_EQ (stored ("midiTabSwitch"), "All");
    EXPECT_EQ (link.loadFileAsString(), settingsXml ("0", "Off"));
}

TEST_F (SettingsManagerTest, AnUnreadableFileGivesTheDefaultsAndIsKeptUntilARealChange)
{
    const juce::String damaged[] = {
        "",
        "\x01\x02 not xml at all",
        "<?xml version=\"1.0\"?>\n<PROPERTIES>\n  <VALUE name=\"midiTabSwitch\" val=\"CC\"/",
        "<OTHER><VALUE name=\"midiTabSwitch\" val=\"CC\"/></OTHER>",
        // A processing instruction followed by text inside an element once kept the parser busy
        // for ever, and the program with it.
        "<?xml version=\"1.0\"?>\n<PROPERTIES><?pi?>text<VALUE name=\"midiTabSwitch\" val=\"CC\"/></PROPERTIES>",
        // An XML value with an element after text, which the framework's single-line writer
        // crashed on as the value was read.
        "<?xml version=\"1.0\"?>\n<PROPERTIES><VALUE "
        "name=\"audioSettings\"><A>text<B><C/></B></A></VALUE></PROPERTIES>",
    };

    for (const auto& text : damaged)
    {
        manager = QVT_Tree_Templates::createManagerTree();
        writeFile (text);
        auto settings = start();

        EXPECT_EQ (tree ("MidiForwarding"), "False");
        EXPECT_EQ (tree ("MidiTabSwitch"), "Off");

        clock.advance (2 * QVT_Settings_Manager::saveDelayMs);
        settings.reset();
        EXPECT_EQ (file.loadFileAsString(), text) << "kept through start and shut-down";

        settings = start();
        manager.setProperty ("MidiTabSwitch", "All", nullptr);
        clock.advance (QVT_Settings_Manager::saveDelayMs);
        EXPECT_EQ (stored ("midiTabSwitch"), "All") << "a real change replaces it";
        EXPECT_EQ (stored ("thirdPartyMidiForward"), "0") << "with every setting";
    }
}

TEST_F (SettingsManagerTest, TheAudioSetUpIsStoredAsXmlAndReadBack)
{
    TestAudioDeviceType::Log log;
    QVT_Audio_Device_Manager_App audio (std::make_unique<TestAudioDeviceType> (log, juce::StringArray { "Speakers" }));
    auto settings = start (&audio);

    audio.initialise (0, 2, savedSetupNaming ("Speakers").get(), false);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return settings->getAudioSettings() != nullptr; }));
    clock.advance (QVT_Settings_Manager::saveDelayMs);

    const auto xml = juce::parseXMLIfTagMatches (file, "PROPERTIES");
    ASSERT_NE (xml, nullptr);
    const auto* value = xml->getChildByAttribute ("name", "audioSettings");
    ASSERT_NE (value, nullptr);
    ASSERT_NE (value->getChildByName ("DEVICESETUP"), nullptr) << "stored as an element, not as text";

    settings.reset();
    settings = start (&audio);
    const auto restored = settings->getAudioSettings();
    ASSERT_NE (restored, nullptr);
    EXPECT_EQ (restored->getStringAttribute ("audioOutputDeviceName"), "Speakers");
}

TEST_F (SettingsManagerTest, InAPluginHostTheAudioSetUpIsNeverStored)
{
    auto settings = start();
    pumpPendingMessages();
    clock.advance (QVT_Settings_Manager::saveDelayMs);

    EXPECT_EQ (stored ("audioSettings"), "<absent>");
    EXPECT_EQ (settings->getAudioSettings(), nullptr);
}

TEST (SettingsManagerLocation, TheFileLivesInAVaziruraFolderOfTheUsersApplicationData)
{
    const auto expected = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                              .getChildFile ("VAZIRura")
                              .getChildFile ("VAZIRura.settings");
    EXPECT_EQ (QVT_Settings_Manager::getDefaultFolder().getChildFile ("VAZIRura.settings"), expected);
}
