// Port detection end-to-end on virtual ports: name cleaning, pairing, ignore lists, and the order
// and content of the reports, with the 500 ms scan driven by the test's clock.

#include <gtest/gtest.h>

#include "core/midi/QVT_Midi_Device_Manager.h"
#include "support/SimulatedInstrument.h"
#include "support/VirtualMidiRig.h"

namespace
{
// Gives name|input:identifier|output:identifier. A half pair shows a bare colon on its missing
// side, as in "Lonely In|Lonely In:i3|:".
juce::String describe (const QVT_Midi_Device_Entry& e)
{
    return e.name + "|" + e.input.name + ":" + e.input.identifier + "|" + e.output.name + ":" + e.output.identifier;
}

juce::String describe (const juce::Array<QVT_Midi_Device_Entry>& entries)
{
    juce::StringArray parts;
    for (const auto& e : entries)
        parts.add (describe (e));
    return "[" + parts.joinIntoString (", ") + "]";
}

/** A device manager that writes down every report it gets, in order. */
struct RecordingManager : QVT_Midi_Device_Manager
{
    using QVT_Midi_Device_Manager::getDetector;
    using QVT_Midi_Device_Manager::QVT_Midi_Device_Manager;

    // Each callback adds one line in call order, so a single comparison of the log checks the
    // kind, order and content of the reports together.
    void devicesRemoved (const juce::Array<QVT_Midi_Device_Entry>& e) override { log.add ("removed " + describe (e)); }
    void devicesAdded (const juce::Array<QVT_Midi_Device_Entry>& e) override { log.add ("added " + describe (e)); }
    void allConnectedDevices (const juce::Array<QVT_Midi_Device_Entry>& e) override { log.add ("all " + describe (e)); }
    void beforeRefresh() override { log.add ("beforeRefresh"); }

    // Hands over the log and leaves it empty, so each check sees only what was reported since the
    // one before.
    juce::StringArray takeLog() { return std::exchange (log, {}); }

    juce::StringArray log;
};

// Members are destroyed in reverse order: the manager goes first, then the ports, then the rig
// they were all made from. Keep the rig at the top and the manager at the bottom.
struct MidiDeviceDetectorTest : testing::Test
{
    VirtualMidiRig rig;
    // These handles keep the ports published. Clearing a vector is how the tests unplug them.
    std::vector<std::unique_ptr<QVT_Virtual_Midi_Port_Layer::Source>> inputs;
    std::vector<std::unique_ptr<QVT_Virtual_Midi_Port_Layer::Sink>> outputs;
    RecordingManager manager { true, rig.context() };

    void input (const juce::String& name, const juce::String& id)
    {
        inputs.push_back (rig.ports.publishInput (name, id));
    }
    void output (const juce::String& name, const juce::String& id)
    {
        outputs.push_back (rig.ports.publishOutput (name, nullptr, id));
    }

    // The scan runs inside the clock's advance, so its reports are in the log by the next line and
    // no message pumping is needed.
    juce::StringArray tick()
    {
        rig.clock.advance (QVT_Midi_Device_Manager::scanIntervalMs);
        return manager.takeLog();
    }
};
} // namespace

// An index is one opening bracket, at least one digit and one closing bracket. It is removed
// wherever it stands, and blanks around it stay, so "Synth (1) (2)" keeps two spaces at its end.
TEST (MidiDeviceDetector, CleanNameRemovesEveryIndexSuffixAndNothingElse)
{
    // The odd rows mark the limits: "(3]" goes although its brackets differ, "[]" stays for want
    // of a digit, "((7)" loses only the inner group, and "[1" is never closed.
    const std::pair<const char*, const char*> cases[] {
        { "Port A [2]", "Port A " },
        { "Synth (1) (2)", "Synth  " },
        { "Name[x]", "Name[x]" },
        { "A[12]B", "AB" },
        { "Mixed (3]", "Mixed " },
        { "Empty [] ()", "Empty [] ()" },
        { "((7)", "(" },
        { "[1", "[1" },
        { "DRAVIK8", "DRAVIK8" },
        { "Caf\xc3\xa9 [4]", "Caf\xc3\xa9 " },
    };

    // Both sides are decoded from UTF-8, so the accented letter compares as one character and not
    // as two bytes.
    for (const auto& [raw, cleaned] : cases)
        EXPECT_EQ (QVT_Midi_Device_Detector::cleanName (juce::String::fromUTF8 (raw)), juce::String::fromUTF8 (cleaned))
            << raw;
}

TEST_F (MidiDeviceDetectorTest, ListsPairsHalfPairsAndDropsBadOrOwnPorts)
{
    // Ports of the same name pair in the order they were published: i1 with o1, i2 with o3. The
    // third output "A" finds no input left and ends up as a half pair.
    input ("A", "i1");
    input ("A", "i2");
    input ("Lonely In", "i3");
    // "<error>" rules a port out whether it is the name or the identifier, and "VAZIRura" is the
    // program's own port.
    input ("<error>", "i4");
    input ("Bad Id", "<error>");
    input ("VAZIRura", "i5");
    // Pairing goes by cleaned names: "Keyboard [3]" and "Keyboard (12)" both become "Keyboard "
    // and so match.
    input ("Keyboard [3]", "i6");
    output ("A", "o1");
    output ("Keyboard (12)", "o2");
    output ("A", "o3");
    output ("Lonely Out", "o4");
    output ("A", "o5");
    output ("VAZIRura", "o6");

    // Entries follow the inputs in order, and outputs without a partner come after them. On a
    // first scan everything is new, so `added` and `all` carry the same list.
    EXPECT_EQ (tick(),
               juce::StringArray ({
                   "added [A|A:i1|A:o1, A|A:i2|A:o3, Lonely In|Lonely In:i3|:, Keyboard |Keyboard :i6|Keyboard :o2, "
                   "Lonely Out|:|Lonely Out:o4, A|:|A:o5]",
                   "all [A|A:i1|A:o1, A|A:i2|A:o3, Lonely In|Lonely In:i3|:, Keyboard |Keyboard :i6|Keyboard :o2, "
                   "Lonely Out|:|Lonely Out:o4, A|:|A:o5]",
               }));
}

TEST_F (MidiDeviceDetectorTest, InstrumentAppearsThenIsRemovedWhenUnplugged)
{
    EXPECT_TRUE (tick().isEmpty()) << "no ports, nothing to report";

    auto instrument = std::make_unique<SimulatedInstrument> (rig.ports, "DRAVIK8 [1]", rig.clock);
    // The expected text holds the cleaned name, where "DRAVIK8 [1]" keeps its trailing blank. The
    // identifiers are read from the instrument, since the test does not choose them.
    const auto pair = "[DRAVIK8 |DRAVIK8 :" + instrument->getHostInput().identifier +
                      "|DRAVIK8 :" + instrument->getHostOutput().identifier + "]";

    EXPECT_TRUE (manager.takeLog().isEmpty()) << "nothing happens between ticks";
    EXPECT_EQ (tick(), juce::StringArray (juce::String ("added ") + pair, "all " + pair));
    EXPECT_TRUE (tick().isEmpty()) << "an unchanged port list reports nothing";

    // Destroying the simulated instrument takes both its ports away, as pulling the cable would.
    instrument.reset();
    // Losing the last pair still sends `all`, with an empty list, whereas a scan that finds no
    // change sends nothing.
    EXPECT_EQ (tick(), juce::StringArray (juce::String ("removed ") + pair, "all []"));
    EXPECT_TRUE (tick().isEmpty());
}

TEST_F (MidiDeviceDetectorTest, OnePairGoingAndAnotherComingInOneTickReportsRemovedAddedAll)
{
    input ("Old", "i1");
    output ("Old", "o1");
    // Sets the stored list and throws the first reports away, so the final check holds only the
    // exchange.
    tick();

    // Both changes fall between two scans, so one scan has to report them together, the removal
    // before the addition.
    inputs.clear();
    outputs.clear();
    input ("New", "i2");
    output ("New", "o2");

    EXPECT_EQ (tick(), juce::StringArray (
                           { "removed [Old|Old:i1|Old:o1]", "added [New|New:i2|New:o2]", "all [New|New:i2|New:o2]" }));
}

TEST_F (MidiDeviceDetectorTest, IgnoreListsRefreshAndReannounce)
{
    input ("Synth", "i1");
    output ("Synth", "o1");
    input ("Other", "i2");
    tick();

    // A name ignored takes effect at the next scan; adding it twice reports false.
    EXPECT_TRUE (manager.addIgnoredName ("Other"));
    EXPECT_FALSE (manager.addIgnoredName ("Other"));
    EXPECT_TRUE (manager.takeLog().isEmpty());
    EXPECT_EQ (tick(), juce::StringArray ({ "removed [Other|Other:i2|:]", "all [Synth|Synth:i1|Synth:o1]" }));

    // Reannounce: the one pair is removed and added again; the stored list and `all` are untouched.
    manager.reannounce ("nobody");
    EXPECT_TRUE (manager.takeLog().isEmpty());
    // The pair is found by its output identifier; "nobody" matched neither side, so nothing was
    // reported.
    manager.reannounce ("o1");
    EXPECT_EQ (manager.takeLog(),
               juce::StringArray ({ "removed [Synth|Synth:i1|Synth:o1]", "added [Synth|Synth:i1|Synth:o1]" }));
    // Had reannouncing touched the stored list, this scan would find a difference and report it.
    EXPECT_TRUE (tick().isEmpty());

    // An identifier ignored with an immediate scan: the pair's input goes at once, its output stays.
    manager.addIgnoredId ("i1", true);
    // Entries are compared whole: a pair that loses one port is reported as the old pair removed
    // and a new half pair added.
    EXPECT_EQ (manager.takeLog(), juce::StringArray ({ "removed [Synth|Synth:i1|Synth:o1]", "added [Synth|:|Synth:o1]",
                                                       "all [Synth|:|Synth:o1]" }));

    // Refresh forgets every ignore but the own port, reports all as removed and all present as added.
    input ("VAZIRura", "own");
    manager.refresh();
    // "Other" and i1 are back, so both the name and the identifier ignore are gone, while
    // "VAZIRura" is still left out.
    EXPECT_EQ (manager.takeLog(), juce::StringArray ({ "beforeRefresh", "removed [Synth|:|Synth:o1]",
                                                       "added [Synth|Synth:i1|Synth:o1, Other|Other:i2|:]",
                                                       "all [Synth|Synth:i1|Synth:o1, Other|Other:i2|:]" }));

    // The timer keeps its 500 ms period after a refresh.
    EXPECT_EQ (manager.getDetector().getIntervalMs(), QVT_Midi_Device_Manager::scanIntervalMs);
    inputs.clear();
    // 499 ms pass without a scan. The tick below then reaches 999 ms, which crosses the 500 ms
    // mark but not the next, so exactly one scan runs.
    rig.clock.advance (QVT_Midi_Device_Manager::scanIntervalMs - 1);
    EXPECT_TRUE (manager.takeLog().isEmpty());
    EXPECT_EQ (tick(), juce::StringArray ({ "removed [Synth|Synth:i1|Synth:o1, Other|Other:i2|:]",
                                            "added [Synth|:|Synth:o1]", "all [Synth|:|Synth:o1]" }));
}

TEST_F (MidiDeviceDetectorTest, RefreshWithNothingStoredStillReportsAnEmptyRemoval)
{
    manager.refresh();
    // An explicit refresh announces the removal even when it is empty, unlike a scan. With no
    // ports present, neither `added` nor `all` follows.
    EXPECT_EQ (manager.takeLog(), juce::StringArray ({ "beforeRefresh", "removed []" }));
}

TEST (MidiDeviceDetector, WithoutDetectionNothingIsScanned)
{
    VirtualMidiRig rig;
    // The handle must stay alive: without a published port, an empty log would prove nothing.
    auto in = rig.ports.publishInput ("Synth");
    RecordingManager manager (false, rig.context());

    // Long enough for ten scans, had the timer been running.
    rig.clock.advance (5000.0);
    EXPECT_TRUE (manager.log.isEmpty());
    EXPECT_EQ (manager.getDetector().getIntervalMs(), 1000) << "never started";
}

TEST (MidiDeviceEntry, PollDeviceAndStubTreeReportWhetherBothPortsOpen)
{
    VirtualMidiRig rig;
    auto in = rig.ports.publishInput ("Synth", "in-1");
    auto out = rig.ports.publishOutput ("Synth", nullptr, "out-1");

    struct Case
    {
        const char* input;
        const char* output;
        bool available;
    };

    // "-" matches no port. In the last row both identifiers exist but in the wrong direction, so
    // each must be looked up among ports of its own kind.
    for (const auto& c : { Case { "in-1", "out-1", true }, Case { "-", "out-1", false }, Case { "in-1", "-", false },
                           Case { "out-1", "in-1", false } })
    {
        juce::ValueTree tree ("Discovery");
        tree.setProperty ("InputUUID", c.input, nullptr);
        tree.setProperty ("OutputUUID", c.output, nullptr);

        EXPECT_EQ (QVT_Midi_Device_Entry::pollDevice (tree, rig.ports), c.available) << c.input << " " << c.output;
        // The result is also written into the tree, as the text "True" or "False" and not as a
        // bool.
        EXPECT_EQ (tree["Available"].toString(), c.available ? "True" : "False");
    }

    const QVT_Midi_Device_Entry entry ("Synth", { "Synth", "in-1" }, { "Synth", "out-1" });
    auto stub = QVT_Midi_Device_Entry::createStubTree (entry, rig.ports);
    EXPECT_EQ (stub.getType().toString(), "Stub");
    EXPECT_EQ (stub["Name"].toString(), "Synth");
    EXPECT_EQ (stub["InputUUID"].toString(), "in-1");
    EXPECT_EQ (stub["OutputUUID"].toString(), "out-1");
    EXPECT_EQ (stub["Available"].toString(), "True");
    EXPECT_EQ (stub.getNumProperties(), 8) << "the polled flag replaces the template's, it is not appended";

    // The entry still holds the old identifiers, so "False" shows that the ports are polled anew
    // for each stub. The input is still there, so one missing port is enough.
    out.reset(); // the output vanished since detection
    EXPECT_EQ (QVT_Midi_Device_Entry::createStubTree (entry, rig.ports)["Available"].toString(), "False");
}
