/*
 * Turns slot and source settings into control changes, and the instrument's control changes back
 * into events. Both directions share the controller numbers of TovinWendraModTables and one depth
 * offset, so a change to either affects sending and reading alike. Reader feeds each message to an
 * NRPN assembler that remembers earlier ones, and matches the controller against the slot blocks
 * and source depths only if no parameter was completed. It keeps a reference to its model, which
 * has to outlive it.
 */
#include "pages/modulation/device/TovinWendraModMessages.h"

#include "core/shared/QVT_Controller_Messages.h"

namespace TovinWendraModMessages
{
namespace Tables = TovinWendraModTables;
using Kind = Event::Kind;

namespace
{
// Depth 0 goes out as 63, and a received 127 gives 64, one more than the highest depth that is
// sent.
constexpr int depthOffset = 63;

juce::MidiMessage modControlChange (int controller, int value)
{
    return QVT_Controller_Messages::controlChange (1, controller, value);
}

/** The slot of a controller in the block of eight that starts at `first`, or -1. */
int slotIn (int first, int controller)
{
    return controller >= first && controller < first + Tables::slotCount ? controller - first : -1;
}
} // namespace

juce::MidiMessage destination (int slot, int number)
{
    return modControlChange (Tables::firstDestinationController + slot, number);
}

juce::MidiMessage slotDepth (int slot, int depth)
{
    return modControlChange (Tables::firstDepthController + slot, depth + depthOffset);
}

juce::MidiMessage sourceDepth (int source, int depth)
{
    // The source serves as an index without a check, so -1, which slotSource takes as none, is not
    // allowed here.
    return modControlChange (Tables::sources()[(size_t) source].depthController, depth + depthOffset);
}

juce::MidiMessage slotSource (int slot, int source)
{
    return modControlChange (Tables::firstSourceController + slot, source < 0 ? Tables::emptyValue : source);
}

std::array<juce::MidiMessage, 4> slotSwitch (int channel, int slot, bool on)
{
    return QVT_Controller_Messages::nrpn (channel, { parameterMsb, slotSwitchLsb, slot, on ? 1 : 0 });
}

//==============================================================================
Reader::Reader (const Tables::Model& modelToUse)
    : model (modelToUse)
{
}

Event Reader::read (const juce::MidiMessage& modControlChange)
{
    const auto controller = modControlChange.getControllerNumber();
    const auto value = modControlChange.getControllerValue();

    // Every controller also passes the assembler: CC 101 selects an RPN there as well.
    juce::MidiRPNMessage parameter {};
    if (assembler.parseControllerMessage (modControlChange.getChannel(), controller, value, parameter))
        return readParameter (parameter);

    return readSlotController (controller, value);
}

Event Reader::readSlotController (int controller, int value) const
{
    if (const auto slot = slotIn (Tables::firstDestinationController, controller); slot >= 0)
    {
        // Tested before the lookup because the empty value is no number in the list. The "-" entry
        // has a number of its own and gives position 0, not -1.
        if (value == Tables::emptyValue)
            return { Kind::slotDestination, slot, -1 };
        const auto position = model.destinations.positionOf (value);
        return position >= 0 ? Event { Kind::slotDestination, slot, position } : Event {};
    }

    if (const auto slot = slotIn (Tables::firstDepthController, controller); slot >= 0)
        return { Kind::slotDepth, slot, value - depthOffset };

    if (const auto slot = slotIn (Tables::firstSourceController, controller); slot >= 0 && model.sourcesChosen)
    {
        // A value that names no source empties the slot as 127 does: the slot shows what the
        // instrument reported, never the source of the patch before.
        return { Kind::slotSource, slot, value < Tables::sourceCount ? value : -1 };
    }

    if (const auto source = Tables::sourceOfDepthController (controller); source >= 0 && model.readsSourceDepths)
        return { Kind::sourceDepth, source, value - depthOffset };

    return {};
}

Event Reader::readParameter (const juce::MidiRPNMessage& parameter)
{
    if (!parameter.isNRPN)
        return { Kind::registeredParameter };
    // Lets parameters 4096 to 4223 pass, as 32 x 128 = 4096.
    if (parameter.parameterNumber / 128 != parameterMsb)
        return {};

    switch (parameter.parameterNumber % 128)
    {
        case slotSwitchLsb:
        {
            // The slot is in the upper seven bits: slot 2 switched on arrives as 2 x 128 + 1 =
            // 257, which gives slot 2 and value 1.
            const auto slot = parameter.value / 128;
            return slot < Tables::slotCount ? Event { Kind::slotSwitch, slot, parameter.value % 128 != 0 ? 1 : 0 }
                                            : Event {};
        }
        case errorLsb:
            return parameter.value < 128 ? Event { Kind::error, 0, parameter.value } : Event {};
        default:
            return {};
    }
}
} // namespace TovinWendraModMessages
