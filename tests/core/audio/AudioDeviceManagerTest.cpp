// The standalone application's audio device stays closed while no instrument is present: the
// activity monitor reopens the last device when the first device tree joins `Device` and closes it
// when the last one leaves. The plug-in kind does nothing.

#include <gtest/gtest.h>

#include "TestAudioDeviceType.h"
#include "core/audio/QVT_Audio_Activity_Monitor.h"
#include "core/audio/QVT_Audio_Device_Manager_App.h"
#include "core/audio/QVT_Audio_Device_Manager_Plugin.h"
#include "core/trees/QVT_Tree_Templates.h"

namespace
{
struct AudioActivityTest : testing::Test
{
    // The log belongs to the fixture and so outlives every audio manager made in a test body.
    TestAudioDeviceType::Log log;
    juce::ValueTree manager = QVT_Tree_Templates::createManagerTree();
    // A value tree is a handle to a shared node, so children added here are added inside manager,
    // which the monitor is given.
    juce::ValueTree devices = manager.getChildWithName ("Device");

    std::unique_ptr<QVT_Audio_Device_Manager_App> makeAudio (juce::StringArray outputs)
    {
        return std::make_unique<QVT_Audio_Device_Manager_App> (
            std::make_unique<TestAudioDeviceType> (log, std::move (outputs)));
    }

    /** A device tree with one node that has one child of its own. */
    static juce::ValueTree deviceTree()
    {
        juce::ValueTree device ("D8");
        juce::ValueTree management ("Management");
        // The entry is there to be removed: taking it out empties Management, which the last
        // monitor test needs.
        management.appendChild (juce::ValueTree ("Entry"), nullptr);
        device.appendChild (management, nullptr);
        return device;
    }
};
} // namespace

TEST_F (AudioActivityTest, TheSavedDeviceOpensWithTheFirstInstrumentAndClosesWithTheLast)
{
    auto audio = makeAudio ({ "Speakers" });
    const auto saved = savedSetupNaming ("Speakers");
    // The monitor gets plain pointers, so audio and saved are declared before it and are destroyed
    // after it.
    QVT_Audio_Activity_Monitor monitor (manager, audio.get(), saved.get());

    EXPECT_EQ (log.opens, 1) << "the saved device is opened once at start";
    EXPECT_FALSE (log.isOpen) << "and closed until an instrument arrives";

    devices.appendChild (deviceTree(), nullptr);
    EXPECT_TRUE (log.isOpen);
    EXPECT_EQ (log.lastOpened, "Speakers");

    devices.appendChild (deviceTree(), nullptr);
    // The two opens are the one at start and the one for the first instrument.
    EXPECT_EQ (log.opens, 2) << "a second instrument reopens nothing";

    devices.removeChild (0, nullptr);
    EXPECT_TRUE (log.isOpen);
    devices.removeChild (0, nullptr);
    EXPECT_FALSE (log.isOpen);
    // One close follows the opening at start, the other the departure of the last instrument;
    // removing the first of two adds none.
    EXPECT_EQ (log.closes, 2);

    ASSERT_NE (audio->createStateXml(), nullptr);
    // The closed device is still named in the state, so saving it while no instrument is present
    // keeps the user's choice.
    EXPECT_EQ (audio->createStateXml()->getStringAttribute ("audioOutputDeviceName"), "Speakers");
}

TEST_F (AudioActivityTest, WithoutAChosenDeviceAnInstrumentOpensNothing)
{
    struct Case
    {
        const char* name;
        juce::StringArray outputs;
        const char* savedOutput; // nullptr: nothing saved
    };

    // In the second case "Headphones" is on offer but "Speakers" was saved: another output is not
    // taken as a substitute.
    const Case cases[] = {
        { "no device at all", {}, nullptr },
        { "the saved device has gone", { "Headphones" }, "Speakers" },
    };

    for (const auto& c : cases)
    {
        // The cases share the fixture's log, so it is cleared before the next manager is built.
        log = {};
        auto audio = makeAudio (c.outputs);
        const auto saved = c.savedOutput != nullptr ? savedSetupNaming (c.savedOutput) : nullptr;
        QVT_Audio_Activity_Monitor monitor (manager, audio.get(), saved.get());

        devices.appendChild (deviceTree(), nullptr);
        // Zero covers the start as well as the arrival, since the log was cleared before the
        // monitor was made.
        EXPECT_EQ (log.opens, 0) << c.name;
        // The device list is shared too; without emptying it, the next case's instrument would not
        // be the first.
        devices.removeAllChildren (nullptr);
    }
}

TEST_F (AudioActivityTest, NodesInsideADeviceTreeNeverSwitchTheAudioDevice)
{
    auto audio = makeAudio ({ "Speakers" });
    const auto saved = savedSetupNaming ("Speakers");
    QVT_Audio_Activity_Monitor monitor (manager, audio.get(), saved.get());

    // This node also goes from no children to one, so the count alone is not enough: the parent
    // has to be `Device`.
    auto lonelyNode = manager.getChildWithName ("Filter");
    lonelyNode.appendChild (juce::ValueTree ("First"), nullptr);
    EXPECT_FALSE (log.isOpen) << "a first child elsewhere is no instrument";

    auto device = deviceTree();
    devices.appendChild (device, nullptr);
    ASSERT_TRUE (log.isOpen);

    // The same holds for removal: a node losing its last child below the instrument is not the
    // last instrument leaving.
    device.getChildWithName ("Management").removeAllChildren (nullptr);
    EXPECT_TRUE (log.isOpen) << "an emptied node inside the instrument's tree keeps the audio open";
}

TEST (AudioDeviceManagerPlugin, TheHostOwnsTheAudio)
{
    QVT_Audio_Device_Manager_Plugin audio;

    EXPECT_EQ (audio.getAudioDeviceManager(), nullptr);
    // The state is an empty "Blank" element and not null, so a caller gets an element even though
    // there is nothing to save.
    const auto state = audio.createStateXml();
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getTagName(), "Blank");
    EXPECT_EQ (state->getNumAttributes(), 0);
    EXPECT_EQ (state->getNumChildElements(), 0);

    // Initialising has no effect on the setup: the output device name is still empty afterwards.
    audio.initialise (0, 2, nullptr, true);
    EXPECT_TRUE (audio.getAudioDeviceSetup().outputDeviceName.isEmpty());
}
