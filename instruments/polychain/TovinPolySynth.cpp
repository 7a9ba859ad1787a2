/*
 * Spreads incoming notes over several synthesizers and copies the other channel messages to all of
 * them. `join` and `leave` keep the list of units and register the one chain object as the global
 * poly chain. What a unit plays is kept on its device, in `polyNote` and `polyNoteTime`, and the
 * allocator reads it from there. The patch is held in the chain and mirrored into the units' image
 * A. Devices are weakly referenced, so an entry can outlive its device.
 */
#include "instruments/polychain/TovinPolySynth.h"

#include "core/shared/QVT_Sysex_Constants.h"
#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "instruments/tovin/synth1/TovinSynth.h"

#include <memory>

namespace
{
constexpr int ignoredController = 119;
constexpr int freeUnit = -1;

std::unique_ptr<TovinPolySynth> chainInstance;
// Counted apart from `units`, because `addVoice` drops entries whose device has gone while their
// synth may still have to leave.
int liveUnits = 0;

// A device channel outside 1 to 16 is pulled to the nearest end: 0 gives 0 and 17 gives 15.
int channelNibble (const MidiDevice& device) { return juce::jlimit (0, 15, device.midiChannel - 1); }

juce::MidiMessage channelMessage (const juce::MidiMessage& message, int nibble)
{
    juce::MidiMessage copy (message);
    copy.setChannel (nibble + 1);
    return copy;
}

juce::MidiMessage channelSetting (int channel)
{
    const juce::uint8 bytes[] = { QVT_Sysex::start,
                                  QVT_Sysex::manufacturerId[0],
                                  QVT_Sysex::manufacturerId[1],
                                  QVT_Sysex::manufacturerId[2],
                                  TovinPolySynth::unitModelId,
                                  0x0A,
                                  (juce::uint8) channel,
                                  QVT_Sysex::end };
    return juce::MidiMessage (bytes, (int) sizeof (bytes), 0.0);
}
} // namespace

TovinPolySynth::TovinPolySynth (const QVT_Clock& clockToUse)
    : clock (&clockToUse)
{
}

TovinPolySynth::~TovinPolySynth()
{
    // A chain clears only its own registration, so another one set in the meantime stays.
    if (MidiDevicePolyChain::get() == this)
        MidiDevicePolyChain::set (nullptr);
}

TovinPolySynth* TovinPolySynth::getInstance() { return chainInstance.get(); }

void TovinPolySynth::join (TovinSynth& unit)
{
    // Joining twice adds no second voice but still counts, so each `join` needs its own `leave`.
    if (liveUnits++ == 0)
    {
        jassert (unit.getDevice() != nullptr);
        chainInstance = std::make_unique<TovinPolySynth> (unit.getDevice()->getClock());
        MidiDevicePolyChain::set (chainInstance.get());
    }
    chainInstance->addVoice (unit);
}

void TovinPolySynth::leave (TovinSynth& unit)
{
    // Returning before the count is touched keeps it from falling below zero, where the next
    // `join` would not find 0 and would create no chain.
    if (chainInstance == nullptr)
        return;

    chainInstance->removeVoice (unit);
    if (--liveUnits == 0)
    {
        chainInstance.reset();
        return;
    }

    for (const auto& remaining : chainInstance->units)
    {
        if (auto* device = remaining.device.get())
        {
            chainInstance->clock = &device->getClock();
            break;
        }
    }
}

juce::uint32 TovinPolySynth::nowMs() const { return (juce::uint32) (juce::int64) clock->nowMs(); }

//==============================================================================
void TovinPolySynth::addVoice (TovinSynth& unit)
{
    bool present = false;
    // Walking backwards lets a dead entry be removed without skipping its neighbour.
    for (int i = units.size(); --i >= 0;)
    {
        if (units[i].device == nullptr)
            units.remove (i);
        else if (units[i].synth == &unit)
            present = true;
    }

    auto* device = unit.getDevice();
    if (present || device == nullptr)
        return;

    juce::Logger::writeToLog ("[TovinPolySynth] Adding Poly Voice: " + juce::String (units.size()));

    // Stamped on the chain's clock, so the allocator compares like with like.
    device->polyNote = freeUnit;
    device->polyNoteTime = nowMs();
    units.add ({ device, &unit });
    hasUnits = true;
}

bool TovinPolySynth::removeVoice (TovinSynth& unit)
{
    for (int i = 0; i < units.size(); ++i)
    {
        // Matched by synth, not by device, so a unit whose device has already gone can still be
        // removed.
        if (units[i].synth == &unit)
        {
            units.remove (i);
            hasUnits = !units.isEmpty();
            return true;
        }
    }
    return false;
}

//==============================================================================
void TovinPolySynth::handleMidiMessage (MidiDevice* sender, const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    if (!hasUnits || message.getRawDataSize() < 1 || data[0] >= 0xF0)
        return;

    if (message.getChannel() != chainChannel)
        return;

    // JUCE reports a note on with velocity 0 as a note off, so such a message releases the key.
    if (message.isNoteOn())
        noteOn (message.getNoteNumber(), message.getVelocity());
    else if (message.isNoteOff())
        noteOff (message.getNoteNumber());
    else if ((message.isController() && message.getControllerNumber() != ignoredController) || message.isPitchWheel() ||
             message.isProgramChange())
        broadcastToChain (sender, message);
}

void TovinPolySynth::broadcastToChain (MidiDevice* sender, const juce::MidiMessage& message)
{
    if (!hasUnits)
        return;

    for (const auto& unit : units)
        if (auto* device = unit.device.get(); device != nullptr && device != sender)
            device->notifyUiListener (message, message.getRawDataSize(), false);

    const bool isChannelMessage = message.getRawDataSize() > 0 && message.getRawData()[0] < 0xF0;
    // Unlike the editors above, the sender is not skipped here: its instrument gets the message
    // too. System messages carry no channel and go out unchanged.
    for (const auto& unit : units)
        if (auto* device = unit.device.get())
            device->send (isChannelMessage ? channelMessage (message, channelNibble (*device)) : message);

    if (message.isController())
        mirrorPatchCc (sender, message);
}

void TovinPolySynth::mirrorPatchCc (MidiDevice* sender, const juce::MidiMessage& message)
{
    if (!message.isController() || message.getControllerNumber() == ignoredController)
        return;

    // Set before the table lookup, so a controller outside the patch turns chain mode on as well.
    chainMode = true;

    const int index = QVT_Tovin_Synth_Patch_Table::indexOfController (message.getControllerNumber());
    if (index < 0)
        return;

    const int value = message.getControllerValue();
    // A missing entry reads as 0; fill up to the parameter's own place so it lands where it belongs.
    while (chainPatch.size() <= index)
        chainPatch.add (0);
    // With 3 values held and index 5, the loop adds three zeros to make places 0 to 5, and the
    // last one then takes the value.
    chainPatch.set (index, (juce::int16) value);

    for (const auto& unit : units)
        if (unit.device != nullptr && unit.device.get() != sender)
            setImageA (*unit.synth, index, value);
}

void TovinPolySynth::setImageA (TovinSynth& synth, int index, int value)
{
    if (juce::isPositiveAndBelow (index, synth.imageA.size()))
        synth.imageA.set (index, (juce::int16) value);
}

int TovinPolySynth::chainValue (int index) const { return index < chainPatch.size() ? chainPatch[index] : 0; }

void TovinPolySynth::setChainPatch (const juce::Array<juce::int16>& values)
{
    chainPatch = values;
    // Has to come before `syncChain`, which does nothing outside chain mode.
    chainMode = true;
    syncChain(); // which gives every unit's image A the new patch
}

void TovinPolySynth::syncChain()
{
    if (!chainMode)
        return;

    const auto& controllers = QVT_Tovin_Synth_Patch_Table::patchControllers;

    for (const auto& unit : units)
    {
        auto* device = unit.device.get();
        if (device == nullptr)
            continue;

        for (int j = 0; j < (int) controllers.size(); ++j)
            setImageA (*unit.synth, j, chainValue (j));

        // The channel is stored before the controllers are built, because `channelNibble` reads it
        // for their status byte: on channel 3 they start with 0xB2.
        device->midiChannel = chainChannel;
        device->send (channelSetting (chainChannel));

        for (int j = 0; j < (int) controllers.size(); ++j)
            device->send (juce::MidiMessage (0xB0 | channelNibble (*device), controllers[(size_t) j],
                                             chainValue (j) & 0x7F, 0.0));
    }
}

void TovinPolySynth::setChainMidiChannel (int channel)
{
    if (channel < 1 || channel > 16)
    {
        juce::Logger::writeToLog ("[TovinPolySynth] No such MIDI channel: " + juce::String (channel));
        return;
    }

    chainChannel = channel;
    const auto setting = channelSetting (channel);

    for (const auto& unit : units)
    {
        if (auto* device = unit.device.get())
        {
            device->midiChannel = channel;
            device->send (setting);
        }
    }
}

//==============================================================================
bool TovinPolySynth::isEligible (int index) const
{
    // Asked only by the allocator: a unit of another model gets no notes, but still gets
    // broadcasts and the patch.
    const auto* device = units[index].device.get();
    return device != nullptr && device->modelId == unitModelId;
}

int TovinPolySynth::findFreeUnit() const
{
    int best = -1;
    for (int i = 0; i < units.size(); ++i)
    {
        if (!isEligible (i) || units[i].device->polyNote != freeUnit)
            continue;
        // `polyNoteTime` is when the unit joined or last started a note, not when it was released.
        // The earliest one wins, and on a tie the lower index.
        if (best < 0 || units[i].device->polyNoteTime < units[best].device->polyNoteTime)
            best = i;
    }
    return best;
}

// Runs once no eligible unit is free. With 60, 64 and 67 held, a new 72 takes the unit on 64; with
// only 60 and 67 held, nothing lies between, so the one that started first goes. The last pick
// gives -1 when no eligible unit started before `now`, and `noteOn` then drops the note.
int TovinPolySynth::stealUnit (int note, juce::uint32 now) const
{
    juce::Array<int> held;
    int low = 128, high = -1;
    for (int i = 0; i < units.size(); ++i)
    {
        // An ineligible unit is entered as -1 to keep `held` in step with `units`. That makes -1
        // the lowest entry, which the middle search skips, so such a unit is not stolen.
        const int entry = isEligible (i) ? units[i].device->polyNote : freeUnit;
        held.add (entry);
        low = juce::jmin (low, entry);
        high = juce::jmax (high, entry);
    }

    // The unit that already plays this key.
    if (unitsPerNote < 2)
        if (const int same = held.indexOf (note); same >= 0)
            return same;

    // Keep the lowest and the highest notes sounding.
    for (int i = 0; i < held.size(); ++i)
        if (held[i] != low && held[i] != high)
            return i;

    // The oldest, but never one that started in this very millisecond.
    int oldest = -1;
    for (int i = 0; i < units.size(); ++i)
    {
        if (!isEligible (i) || units[i].device->polyNoteTime >= now)
            continue;
        if (oldest < 0 || units[i].device->polyNoteTime < units[oldest].device->polyNoteTime)
            oldest = i;
    }
    return oldest;
}

void TovinPolySynth::noteOn (int note, int velocity)
{
    const auto now = nowMs();

    for (int repeat = 0; repeat < unitsPerNote; ++repeat)
    {
        bool stolen = false;
        int index = findFreeUnit();
        if (index < 0)
        {
            index = stealUnit (note, now);
            stolen = index >= 0;
        }
        if (index < 0)
            return;

        auto& device = *units[index].device;
        const int channel = channelNibble (device) + 1;
        const int previous = device.polyNote;
        const auto noteOnMessage =
            juce::MidiMessage::noteOn (channel, note & 0x7F, (juce::uint8) juce::jmin (velocity, 127));
        // For a free unit `previous` is -1, which masks to note 127, but this message is sent only
        // to a stolen unit, whose `previous` is a real note.
        const auto previousOff = juce::MidiMessage::noteOff (channel, previous & 0x7F, (juce::uint8) 0);

        device.polyNoteTime = now;

        // A unit stolen for the key it already plays must hear that key's note off before the
        // new note on; after it, the off would silence the new note.
        if (stolen && previous == note)
            device.send (previousOff);

        device.send (noteOnMessage);

        // For a different key the off follows the new note on, so the unit is not left without a
        // held key between the two.
        if (stolen && previous != note)
            device.send (previousOff);

        device.polyNote = note;
    }
}

void TovinPolySynth::noteOff (int note)
{
    for (int repeat = 0; repeat < unitsPerNote; ++repeat)
    {
        int oldest = -1;
        for (int i = 0; i < units.size(); ++i)
        {
            const auto* device = units[i].device.get();
            if (device == nullptr || device->polyNote != note)
                continue;
            if (oldest < 0 || device->polyNoteTime < units[oldest].device->polyNoteTime)
                oldest = i;
        }
        // A key whose unit was stolen finds no holder here; its note off already went out in
        // `noteOn`.
        if (oldest < 0)
            return;

        auto& device = *units[oldest].device;
        device.send (juce::MidiMessage::noteOff (channelNibble (device) + 1, note & 0x7F, (juce::uint8) 0));
        device.polyNote = freeUnit;
    }
}
