// A plug-in host unloads the last instance and loads the plug-in again in the same process: the
// framework shuts down in between (its message queue dropped with whatever was posted) and starts
// again. The next instance still hears its instruments.

#include "PluginRig.h"

#include <iostream>

using namespace plugin_test;

namespace
{
/** The control change the Dravik 8 sends when its filter cutoff moves (channel 16, controller 34). */
juce::MidiMessage cutoffAt (int value) { return juce::MidiMessage::controllerEvent (16, 34, value); }

struct PluginReload : PluginRig
{
    /** One instance with its instrument running; the instrument sends just before the instance
        goes, so a delivery is still posted when the framework shuts down; then, as a host's next
        load does, the framework starts again and a new instance chooses the same instrument.
        Says on the error stream what went wrong. */
    bool secondInstanceHearsItsInstrument()
    {
        auto dravik = plugIn (25);
        {
            auto first = makeProcessor();
            scan();
            if (!choose (*first, stubs (*first).getChild (0)))
                return failure ("the first instance did not reach its instrument");

            dravik->sendToHost (cutoffAt (10));
            if (!dravik->waitUntilRepliesSent())
                return failure ("the instrument did not send");
        }
        juce::shutdownJuce_GUI();
        juce::initialiseJuce_GUI();

        auto second = makeProcessor();
        scan();
        if (stubs (*second).getNumChildren() != 1)
            return failure ("the second instance lists no instrument");
        if (!choose (*second, stubs (*second).getChild (0)))
            return failure ("the second instance found no instrument: its handshake went unheard");

        const auto cutoff = parameter (devices (*second).getChild (0), "FilterCutoff");
        dravik->sendToHost (cutoffAt (90));
        if (!pumpMessagesUntil ([&] { return (int) cutoff["Value"] == 90; }))
            return failure ("the second instance does not hear its instrument");
        return true;
    }

    static bool failure (const char* what)
    {
        std::cerr << what << std::endl;
        return false;
    }
};
} // namespace

TEST_F (PluginReload, AnInstanceAfterTheFrameworkRestartedWithADeliveryPendingHearsItsInstrument)
{
    // In a process of its own (started afresh, not forked from this one's threads): shutting the
    // framework down would take the rest of the suite's shared objects with it.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (std::_Exit (secondInstanceHearsItsInstrument() ? 0 : 1), testing::ExitedWithCode (0), "");
}
