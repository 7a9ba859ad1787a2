/*
 * Finds the device object behind a device tree, takes the MIDI handle its editor talks through,
 * and lets the model number pick a maker function from a table. The makers share one signature, so
 * the lookup knows nothing of the tab classes' constructors. A step that finds nothing gives null,
 * which the caller must expect.
 */
#include "app/tabs/Velto_Tab_Factory.h"

#include "core/manager/QVT_Velto_Device_Manager.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "editor/tabs/Velto_Device_Tabs.h"
#include "instruments/legacy/Velto_Device_Legacy.h"

namespace
{
using EditorBuild = Velto_Tab::EditorBuild;
using TabMaker = std::unique_ptr<Velto_Tab> (*) (MidiDevice&, juce::ValueTree, QVT_Velto_Device_Manager&, EditorBuild);

// The manager parameter is unused and stands here only so that the signature matches TabMaker.
template <typename Tab>
std::unique_ptr<Velto_Tab> makeTab (MidiDevice& midiDevice, juce::ValueTree deviceTree, QVT_Velto_Device_Manager&,
                                    EditorBuild build)
{
    return std::make_unique<Tab> (midiDevice, deviceTree, build);
}

/** The rhythm machine's editor also plays samples through the manager's audio devices. */
std::unique_ptr<Velto_Tab> makeRhythmTab (MidiDevice& midiDevice, juce::ValueTree deviceTree,
                                          QVT_Velto_Device_Manager& deviceManager, EditorBuild build)
{
    return std::make_unique<Velto_TR1_Tab_Legacy> (midiDevice, deviceTree, deviceManager.getAudioDeviceManager(),
                                                   build);
}

struct TabRow
{
    int modelId;
    TabMaker make;
};

// The first matching row wins, so a model number belongs in one row only. A new model also needs a
// row in Velto_Tab's readable floors, or it is laid out at the largest one.
const TabRow tabTable[] = {
    { 24, makeTab<Velto_Z8_Tab_Legacy> },      // Zelka 8
    { 25, makeTab<Velto_D8_Tab_Legacy> },      // Dravik 8
    { 26, makeTab<Velto_D5S_Tab_Legacy> },     // Dravik 5S
    { 27, makeTab<Velto_Z5S_Tab_Legacy> },     // Zelka 5S
    { 100, makeTab<Velto_TS1_Tab_Legacy> },    // Tovin synthesizer
    { 102, makeRhythmTab },                    // Tovin rhythm machine
    { 104, makeTab<Velto_TS2_Tab_Legacy> },    // Tovin synthesizer 2.0
    { 120, makeTab<Velto_Wendra_Tab_Legacy> }, // Wendra
};
} // namespace

std::unique_ptr<Velto_Tab> createVeltoTab (juce::ValueTree deviceTree, QVT_Velto_Device_Manager& deviceManager,
                                           Velto_Tab::EditorBuild build)
{
    QVT_Midi_Device* found = nullptr;
    if (!deviceManager.getDeviceForTree (deviceTree, found))
        return nullptr;

    // Only the legacy devices carry the handle the editors talk through.
    auto* device = dynamic_cast<QVT_Velto_Device*> (found);
    auto* midiDevice = device != nullptr ? Velto_Device_Legacy::findMidiDevice (*device) : nullptr;
    if (midiDevice == nullptr)
        return nullptr;

    // A missing Discovery child or model property reads as 0, which has no row, so the result is
    // null.
    const int modelId = device->getState().getChildWithName (QVT_Tree_Ids::discovery)[QVT_Tree_Ids::modelId];
    for (const auto& row : tabTable)
        if (row.modelId == modelId)
            return row.make (*midiDevice, device->getState(), deviceManager, build);

    return nullptr;
}
