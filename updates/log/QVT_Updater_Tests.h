#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <vector>

/** A packet-fault harness for testing the firmware transfer. The `Updater` node's `Tests` lists
    faults to inject, e.g. "(0,START,CORRUPT)(ALL,END,MISS)(1,25,DUPLICATE)"; the engine's send step
    asks `applyTests` before each firmware message, and the harness reports in `TestState` and
    `TestExecuted` what it injected. Nothing in the program writes `Tests`; its default "-" holds no
    test. Message thread. */
class QVT_Updater_Tests
{
public:
    enum Fault
    {
        corrupt = 0,
        miss = 1,
        duplicate = 2
    };

    struct Test
    {
        int firmwareIndex = 0;
        int messageIndex = 0; // -1: the file's last message
        int fault = corrupt;
        bool executed = false;
    };

    explicit QVT_Updater_Tests (juce::ValueTree updaterNode);

    /** Loads the tests of the update that starts now and reports whether any will run. */
    void beginTests();

    /** Rebuilds the list from `Tests`; badly formed groups are ignored. */
    void loadTests();

    /** Before message `messageIndex` of file `firmwareIndex` is sent: what to send in its place
        (nothing in this step when empty), moving `messageIndex` where the send goes on from. */
    std::optional<juce::MidiMessage> applyTests (const juce::Array<juce::MidiMessage>& messages, int firmwareIndex,
                                                 int& messageIndex);

    /** At the end of an update: whether every test fired. */
    void reportResult();

    const std::vector<Test>& getTests() const { return tests; }

private:
    void setUpdaterProperty (const juce::Identifier& property, const juce::String& value);

    std::vector<Test> tests;
    juce::ValueTree updater;
};
