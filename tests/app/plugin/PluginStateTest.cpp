// The plug-in's state in a host's project: saved by one instance and restored into another (the
// filter flags at once, the chosen instrument and its parameter values once its ports are there),
// and damaged project data refused without any change.

#include "PluginRig.h"
#include "app/DamagedState.h"

#include <atomic>
#include <thread>

using namespace plugin_test;

namespace
{
juce::MemoryBlock stateOf (ProcessorOnVirtualPorts& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// Gathers the filter flags, each stub's name, Selected and Loading values and the number of
// devices in one string, so that two moments can be compared with a single check. Parameter values
// are not part of it.
juce::String describe (ProcessorOnVirtualPorts& processor)
{
    juce::String text;
    const auto filterTree = PluginRig::filters (processor);
    for (int i = 0; i < filterTree.getNumProperties(); ++i)
        text << filterTree.getPropertyName (i).toString() << "="
             << filterTree[filterTree.getPropertyName (i)].toString() << " ";
    for (const auto& stub : PluginRig::stubs (processor))
        text << "| " << stub["Name"].toString() << " " << stub["Selected"].toString() << stub["Loading"].toString();
    text << " | devices " << PluginRig::devices (processor).getNumChildren();
    return text;
}
} // namespace

struct PluginStateTest : PluginRig
{
    /** A project saved with the Dravik chosen, "Notes" blocking and its cutoff at 77. */
    juce::MemoryBlock savedProject()
    {
        // Both locals end with this function, so a test receives the project's bytes and no live
        // instrument or processor from here. The block is filled before either of them goes.
        auto processor = makeProcessor();
        auto dravik = plugIn (25);
        scan();
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this
        // function has to return a block.
        EXPECT_TRUE (choose (*processor, stubs (*processor).getChild (0)));
        filters (*processor).setProperty ("Notes", "True", nullptr);
        parameter (devices (*processor).getChild (0), "FilterCutoff").setProperty ("Value", 77, nullptr);
        return stateOf (*processor);
    }

    void expectRestored (ProcessorOnVirtualPorts& processor)
    {
        ASSERT_TRUE (waitUntilRunning (processor));
        const auto device = devices (processor).getChild (0);
        EXPECT_EQ ((int) parameter (device, "FilterCutoff")["Value"], 77);
        // The device tree holds the cutoff as the whole number 77, while the parameter bank holds
        // it as a fraction of 127, here about 0.606. Checking both shows that the restored value
        // reached the two places.
        EXPECT_FLOAT_EQ (processor.manager->getParamBank().getParameter (11).getValue(), 77.0f / 127.0f);
        ASSERT_EQ (stubs (processor).getNumChildren(), 1);
        EXPECT_EQ (stubs (processor).getChild (0)["Selected"].toString(), "True");
        EXPECT_EQ (stubs (processor).getChild (0)["Loading"].toString(), "False");
    }
};

TEST_F (PluginStateTest, AProjectRestoresFiltersAtOnceAndTheInstrumentWhenItsPortsAppear)
{
    const auto project = savedProject();
    auto processor = makeProcessor();

    // Hosts restore on threads of their own.
    std::thread hostThread ([&] { processor->setStateInformation (project.getData(), (int) project.getSize()); });
    // The message thread stands still in this join, so the load must return without waiting for
    // it. The restored stub is then awaited by pumping messages.
    hostThread.join();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return stubs (*processor).getNumChildren() == 1; }));

    EXPECT_EQ (filters (*processor)["Notes"].toString(), "True");
    const auto stub = stubs (*processor).getChild (0);
    EXPECT_EQ (stub["Name"].toString(), "DRAVIK8");
    EXPECT_EQ (stub["Loading"].toString(), "True");
    EXPECT_EQ (stub["Selected"].toString(), "True");
    EXPECT_EQ (devices (*processor).getNumChildren(), 0);

    auto dravik = plugIn (25);
    scan();
    expectRestored (*processor);
    // A ValueTree is a handle to shared data, so this is the stub seen before the ports appeared.
    // It has to be filled in with the port's identifier; a new stub put in its place would leave
    // this handle without it.
    EXPECT_EQ (stub["InputUUID"].toString(), dravik->getHostInput().identifier);
}

TEST_F (PluginStateTest, AProjectLoadedAfterThePortsWereSeenRestoresThatInstrument)
{
    for (const bool chosenBefore : { false, true })
    {
        SCOPED_TRACE (chosenBefore ? "instrument chosen before the load" : "instrument seen, not chosen");
        const auto project = savedProject();
        auto processor = makeProcessor();
        auto dravik = plugIn (25);
        scan();
        if (chosenBefore)
        {
            ASSERT_TRUE (choose (*processor, stubs (*processor).getChild (0)));
        }

        // Here the load runs on the message thread itself, unlike the test above, with the ports
        // already scanned.
        processor->setStateInformation (project.getData(), (int) project.getSize());
        expectRestored (*processor);
    }
}

TEST_F (PluginStateTest, DamagedProjectDataChangesNothing)
{
    const auto project = savedProject();
    auto processor = makeProcessor();
    auto dravik = plugIn (25);
    scan();
    ASSERT_TRUE (choose (*processor, stubs (*processor).getChild (0)));
    // The saved project blocks "Notes" and this instance blocks "Pitchbend", so even a half
    // applied load of the filters would change the description.
    filters (*processor).setProperty ("Pitchbend", "True", nullptr);
    const auto before = describe (*processor);

    for (const auto& [name, data] : damaged_state::variantsOf (project))
    {
        processor->setStateInformation (data.getData(), (int) data.getSize());
        // Lets changes that a load may have posted to the message thread arrive before the
        // comparison.
        pumpPendingMessages();
        EXPECT_EQ (describe (*processor), before) << name;
    }
}

TEST_F (PluginStateTest, AHostThreadSavesAndDeletesWhileTheMessageThreadRuns)
{
    auto processor = makeProcessor();
    auto dravik = plugIn (25);
    scan();
    ASSERT_TRUE (choose (*processor, stubs (*processor).getChild (0)));
    ASSERT_TRUE (waitUntilRunning (*processor));
    const auto savedHere = stateOf (*processor);

    // The host's thread waits for the message thread to rest before it reads or takes the trees
    // down, so the message thread must keep turning meanwhile.
    juce::MemoryBlock savedThere;
    std::atomic<bool> hostDone { false };
    std::thread hostThread (
        [&]
        {
            savedThere = stateOf (*processor);
            // The host's thread destroys the processor through the test's own pointer, so the test
            // must not touch it after the thread has started.
            processor.reset();
            hostDone = true;
        });
    // The result is kept and asserted after the join: a failing ASSERT here would leave the test
    // with a joinable thread, whose destructor ends the program.
    const auto finished = pumpMessagesUntil ([&] { return hostDone.load(); });
    hostThread.join();

    ASSERT_TRUE (finished);
    EXPECT_EQ (savedThere, savedHere);
}
