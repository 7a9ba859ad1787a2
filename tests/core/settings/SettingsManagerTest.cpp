// The settings file "VAZIRura.settings" mirrored into the manager tree: defaults on a first start,
// stored values on the next, one atomic write 3000 ms after the last change, a damaged file kept
// until a setting really changes and then kept beside the new one, and a folder that cannot be
// written reported once.

#include <gtest/gtest.h>

#include "../audio/TestAudioDeviceType.h"
#include "core/audio/QVT_Audio_Device_Manager_App.h"
#include "core/audio/QVT_Audio_Device_Manager_Plugin.h"
#include "core/settings/QVT_Settings_Manager.h"
#include "core/shared/QVT_Text_Helpers.h"
#include "core/trees/QVT_Tree_Templates.h"
#include "support/LogCapture.h"
#include "support/ManualClock.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryRoot.h"

#include <cstring>
#include <functional>

#include <unistd.h>

namespace
{
juce::String settingsXml (const juce::String& forward, const juce::String& tabSwitch)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"thirdPartyMidiForward\" "
           "val=\"" +
           forward + "\"/>\n  <VALUE name=\"midiTabSwitch\" val=\"" + tabSwitch + "\"/>\n</PROPERTIES>\n";
}

/** Every file and folder under `root` with what each file holds, or the file's own text. */
juce::StringArray contentsOf (const juce::File& root)
{
    if (!root.isDirectory())
        return { root.existsAsFile() ? "file: " + root.loadFileAsString() : "<nothing>" };

    juce::StringArray entries;

    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories))
    {
        const auto& child = entry.getFile();
        entries.add (child.getRelativePathFrom (root) + (child.isDirectory() ? "/" : ": " + child.loadFileAsString()));
    }

    entries.sort (false);
    return entries;
}

struct SettingsManagerTest : testing::Test
{
    TemporaryRoot root { "vaz_settings_test_" };
    juce::File folder = root.folder;
    juce::File file = folder.getChildFile ("VAZIRura.settings");
    juce::File unreadableCopy = folder.getChildFile ("VAZIRura.settings.unreadable");
    ManualClock clock;
    QVT_Audio_Device_Manager_Plugin pluginAudio;
    juce::ValueTree manager = QVT_Tree_Templates::createManagerTree();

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

TEST_F (SettingsManagerTest, ASettingsFileThatCannotBeReadOrWrittenNeverLosesWhatItHolds)
{
    struct Case
    {
        const char* what;
        std::function<void (SettingsManagerTest&)> damage;
        bool replaceable; // a save can put a readable file in its place
    };

    // The bytes as they stand: a text would take bytes past 127 for letters and encode them afresh.
    const auto writing = [] (const char* bytes)
    {
        return [bytes] (SettingsManagerTest& t)
        {
            t.folder.createDirectory();
            ASSERT_TRUE (t.file.create() && t.file.appendData (bytes, std::strlen (bytes)));
        };
    };

    const Case cases[] = {
        { "garbage", writing ("\x01\x02 not xml at all"), true },
        { "truncated", writing ("<?xml version=\"1.0\"?>\n<PROPERTIES>\n  <VALUE name=\"midiTabSwitch\" val=\"CC\"/"),
          true },
        { "empty", writing (""), true },
        { "another document", writing ("<OTHER><VALUE name=\"midiTabSwitch\" val=\"CC\"/></OTHER>"), true },
        // A processing instruction followed by text inside an element once kept the parser busy
        // for ever, and the program with it.
        { "a processing instruction inside",
          writing (
              "<?xml version=\"1.0\"?>\n<PROPERTIES><?pi?>text<VALUE name=\"midiTabSwitch\" val=\"CC\"/></PROPERTIES>"),
          true },
        // An XML value with an element after text, which the framework's single-line writer
        // crashed on as the value was read.
        { "an element after text in a value",
          writing ("<?xml version=\"1.0\"?>\n<PROPERTIES><VALUE "
                   "name=\"audioSettings\"><A>text<B><C/></B></A></VALUE></PROPERTIES>"),
          true },
        // An overlong letter in a name, which the framework's name pool took for the letter and
        // handed to every file read after it.
        { "bytes that are not UTF-8",
          writing (
              "<?xml version=\"1.0\"?>\n<PROPERTIES><VALUE nam\xc1\xa5=\"midiTabSwitch\" val=\"CC\"/></PROPERTIES>"),
          true },
        { "a directory",
          [] (SettingsManagerTest& t)
          {
              t.file.createDirectory();
              t.file.getChildFile ("inside").replaceWithText ("kept");
          },
          false },
        // A regular file where the folder belongs: no folder can be made there, not even by root.
        { "a folder that cannot be made", [] (SettingsManagerTest& t) { t.folder.replaceWithText ("in the way"); },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        folder.deleteRecursively();
        folder.deleteFile();
        manager = QVT_Tree_Templates::createManagerTree();
        c.damage (*this);
        if (folder.isDirectory())
            unreadableCopy.replaceWithText ("an older copy");

        const auto damaged = file.existsAsFile() ? file.loadFileAsString() : juce::String();
        const auto before = contentsOf (folder);
        LogCapture log;

        auto settings = start();
        EXPECT_EQ (tree ("MidiForwarding"), "False") << "the program starts on the defaults";
        EXPECT_EQ (tree ("MidiTabSwitch"), "Off");
        clock.advance (2 * QVT_Settings_Manager::saveDelayMs);
        EXPECT_EQ (contentsOf (folder), before) << "nothing is touched while nothing changes";

        manager.setProperty ("MidiTabSwitch", "All", nullptr);
        clock.advance (QVT_Settings_Manager::saveDelayMs);
        manager.setProperty ("MidiTabSwitch", "CC", nullptr);
        clock.advance (QVT_Settings_Manager::saveDelayMs);
        settings.reset();

        const auto copyLines = log.linesStartingWith ("[QVT_Settings_Manager] The unreadable settings file is kept as");
        const auto failureLines = log.linesStartingWith ("[QVT_Settings_Manager] Could not write");

        if (c.replaceable)
        {
            EXPECT_EQ (stored ("midiTabSwitch"), "CC") << "the changes replaced it";
            EXPECT_EQ (stored ("thirdPartyMidiForward"), "0") << "with every setting";
            EXPECT_EQ (unreadableCopy.loadFileAsString(), damaged) << "kept beside it, over the older copy";
            EXPECT_EQ (contentsOf (folder).size(), 2) << contentsOf (folder).joinIntoString ("\n");
            ASSERT_EQ (copyLines.size(), 1) << "said once, by the save that replaced it";
            EXPECT_TRUE (copyLines[0].endsWith (unreadableCopy.getFullPathName()));
            EXPECT_TRUE (failureLines.isEmpty());
        }
        else
        {
            EXPECT_EQ (contentsOf (folder), before) << "what cannot be replaced stays as it was";
            EXPECT_TRUE (copyLines.isEmpty());
            EXPECT_EQ (failureLines.size(), 1) << "said once, not at every change";
        }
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

TEST_F (SettingsManagerTest, ATextThatLooksLikeXmlIsSavedAsTheSameText)
{
    // The parser makes an element of the first and a different text of the second; saved as
    // elements, both would come back changed.
    const juce::StringArray texts { "<A b=1", " <B/>", "<C></C>" };
    auto xml = juce::parseXML (settingsXml ("0", "Off"));
    for (int i = 0; i < texts.size(); ++i)
    {
        auto* value = xml->createNewChildElement ("VALUE");
        value->setAttribute ("name", "text" + juce::String (i));
        value->setAttribute ("val", texts[i]);
    }
    writeFile (xml->toString());

    auto settings = start();
    manager.setProperty ("MidiTabSwitch", "All", nullptr);
    clock.advance (QVT_Settings_Manager::saveDelayMs);

    ASSERT_EQ (stored ("midiTabSwitch"), "All");
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ (stored ("text" + juce::String (i)), texts[i]);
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

TEST (SettingsManagerLocation, ATestRunKeepsSettingsAndUpdateLogsOutOfTheUsersOwnFolders)
{
    // The test main gives the whole run a home folder of its own in the scratch folder.
    const auto temporary = scratchFolder();
    EXPECT_TRUE (QVT_Settings_Manager::getDefaultFolder().isAChildOf (temporary));
    EXPECT_TRUE (juce::File (QVT_Shared::getAppDataFolder()).isAChildOf (temporary));
}
