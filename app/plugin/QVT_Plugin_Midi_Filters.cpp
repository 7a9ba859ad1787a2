/*
 * Matches MIDI messages against named filters and keeps the set of control-change numbers that
 * belong to the devices' parameters. A device joining or leaving just marks the set stale, and the
 * next `contains` rebuilds it, so a burst of changes costs one walk of the tree. Both
 * control-change filters ask that set, so a control change matches exactly one of them.
 */
#include "app/plugin/QVT_Plugin_Midi_Filters.h"

#include "core/shared/QVT_Controller_Messages.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "core/values/QVT_Parameter_Tag.h"

namespace
{
bool statusNibbleIs (const juce::MidiMessage& message, int nibble)
{
    // The size check keeps an empty message from being read. The shift drops the channel: 0x93
    // gives 0x9.
    return message.getRawDataSize() > 0 && (message.getRawData()[0] >> 4) == nibble;
}
} // namespace

QVT_Patch_Controllers::QVT_Patch_Controllers (juce::ValueTree deviceListToWatch)
    : deviceList (std::move (deviceListToWatch))
{
    // JUCE ties listeners to this ValueTree object, not to the data it shares, so the member
    // itself has to register and unregister.
    deviceList.addListener (this);
}

QVT_Patch_Controllers::~QVT_Patch_Controllers() { deviceList.removeListener (this); }

bool QVT_Patch_Controllers::contains (int controller) const
{
    // `std::bitset::test` throws for a position outside 0 .. 127.
    if (controller < 0 || controller >= (int) controllers.size())
        return false;

    if (stale)
        collect();

    return controllers.test ((size_t) controller);
}

void QVT_Patch_Controllers::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    // Changes deeper in the tree arrive here too; just the list's direct children are devices.
    stale = stale || parent == deviceList;
}

void QVT_Patch_Controllers::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    stale = stale || parent == deviceList;
}

void QVT_Patch_Controllers::collect() const
{
    controllers.reset();

    for (int controller = 0; controller < 128; ++controller)
        if (QVT_Controller_Messages::isNrpnController (controller))
            controllers.set ((size_t) controller);

    // Every version entry counts: the instrument may run any of the firmware versions they name.
    for (const auto& device : deviceList)
        for (const auto& node : device.getChildWithName (QVT_Tree_Ids::properties))
            for (const auto& entry : node.getChildWithName (QVT_Tree_Ids::versions))
            {
                const auto tag = QVT_Parameter_Tag::parse (entry[QVT_Tree_Ids::tag].toString());
                // A number outside 0 .. 127 is skipped, as `std::bitset::set` would throw on it.
                if (tag.kind == QVT_Parameter_Tag::Kind::controlChange && tag.numbers[0] >= 0 && tag.numbers[0] < 128)
                    controllers.set ((size_t) tag.numbers[0]);
            }

    stale = false;
}

void addPluginFilters (QVT_Midi_Filter& filter, const QVT_Patch_Controllers& patchControllers)
{
    // Holds the controller set by reference, so the set must outlive every use of these filters.
    const auto isPatchCC = [&patchControllers] (const juce::MidiMessage& message)
    { return message.isController() && patchControllers.contains (message.getControllerNumber()); };

    const auto nothing = [] (const juce::MidiMessage&) { return false; };

    // "Clock" compares the whole byte, since all system messages share the nibble 0xf.
    const QVT_Midi_Filter::Filter filters[] = {
        { "Clock", true,
          [] (const juce::MidiMessage& m) { return m.getRawDataSize() > 0 && m.getRawData()[0] == 0xf8; } },
        { "Transport", false, nothing },
        { "Notes", false,
          [] (const juce::MidiMessage& m) { return statusNibbleIs (m, 0x8) || statusNibbleIs (m, 0x9); } },
        { "PatchCCs", false, isPatchCC },
        { "PerformanceCCs", false,
          [isPatchCC] (const juce::MidiMessage& m) { return m.isController() && !isPatchCC (m); } },
        { "Program", false, [] (const juce::MidiMessage& m) { return statusNibbleIs (m, 0xc); } },
        { "Aftertouch", false, [] (const juce::MidiMessage& m) { return statusNibbleIs (m, 0xa); } },
        { "Pitchbend", false, [] (const juce::MidiMessage& m) { return statusNibbleIs (m, 0xe); } },
    };

    for (const auto& row : filters)
        filter.addFilter (row);
}
