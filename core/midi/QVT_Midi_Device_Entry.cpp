/*
 * Holds a detected pair by value and finds out whether its ports are usable by opening them;
 * createStubTree must write the identifiers before polling, because pollDevice reads them from the
 * tree.
 */
#include "core/midi/QVT_Midi_Device_Entry.h"

#include "core/trees/QVT_Tree_Ids.h"
#include "core/trees/QVT_Tree_Templates.h"

namespace
{
// Opening an input requires a callback, and the poll has no use for messages.
struct IgnoringCallback final : QVT_Midi_Port_Layer::InputCallback
{
    void handleIncomingMidiMessage (const juce::MidiMessage&, long) override {}
};
} // namespace

QVT_Midi_Device_Entry::QVT_Midi_Device_Entry (const juce::String& nameToUse, const juce::MidiDeviceInfo& inputToUse,
                                              const juce::MidiDeviceInfo& outputToUse)
    : name (nameToUse)
    , input (inputToUse)
    , output (outputToUse)
{
}

bool QVT_Midi_Device_Entry::operator== (const QVT_Midi_Device_Entry& other) const
{
    // The identifiers count too, so a port that comes back under a new identifier makes a
    // different entry.
    return name == other.name && input == other.input && output == other.output;
}

bool QVT_Midi_Device_Entry::pollDevice (juce::ValueTree& tree, QVT_Midi_Port_Layer& ports)
{
    IgnoringCallback ignoring;
    auto in = ports.openInput (tree[QVT_Tree_Ids::inputUUID].toString(), ignoring);
    auto out = ports.openOutput (tree[QVT_Tree_Ids::outputUUID].toString());

    const bool available = in != nullptr && out != nullptr;
    // The answer is stored as text and without an undo manager, so a poll never becomes an
    // undoable step.
    tree.setProperty (QVT_Tree_Ids::available, available ? "True" : "False", nullptr);
    return available; // both ports close here, before `ignoring` goes
}

juce::ValueTree QVT_Midi_Device_Entry::createStubTree (const QVT_Midi_Device_Entry& entry, QVT_Midi_Port_Layer& ports)
{
    auto stub = QVT_Tree_Templates::createStubTree();
    stub.setProperty (QVT_Tree_Ids::name, entry.name, nullptr);
    stub.setProperty (QVT_Tree_Ids::inputUUID, entry.input.identifier, nullptr);
    stub.setProperty (QVT_Tree_Ids::outputUUID, entry.output.identifier, nullptr);
    pollDevice (stub, ports);
    return stub;
}
