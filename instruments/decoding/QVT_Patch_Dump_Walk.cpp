/*
 * Turns received patch, FX and mute dumps into the controller messages that bring the editor up to
 * date. The dump walkers check the message first, then pair each value byte with the controller at
 * the same position in a table and pass both to one shared helper. The mute message has no such
 * table: its bits become NRPNs directly. A message that fails its check gives nullopt, so no
 * partial result gets out.
 */
#include "instruments/decoding/QVT_Patch_Dump_Walk.h"

#include "core/shared/QVT_Controller_Messages.h"
#include "instruments/decoding/QVT_Received_Sysex.h"

namespace
{
void relayNrpn (std::vector<QVT_Editor_Relay>& relays, int channel, const QVT_Nrpn_Group& group)
{
    const QVT_Controller_Messages::Nrpn numbers { group.parameterMsb, group.parameterLsb, group.dataMsb,
                                                  group.dataLsb };
    for (const auto& message : QVT_Controller_Messages::nrpn (channel, numbers))
        relays.push_back ({ message, true });
}

/** One position of a dump: nothing for controller 0, a plain control change for 1-127, the
    converted NRPN group for a pseudo-controller with a row. */
void relayPosition (std::vector<QVT_Editor_Relay>& relays, const QVT_Zelka_Dravik_Model& model, int channel,
                    int controller, juce::uint8 value, bool plainUnderLock)
{
    if (controller == 0)
        return;

    if (controller < QVT_Zelka_Dravik_Models::firstPseudoController)
    {
        relays.push_back ({ QVT_Controller_Messages::controlChange (channel, controller, value), plainUnderLock });
        return;
    }

    // A pseudo-controller without a row adds no message; in a patch dump its value is still kept
    // in the image.
    if (const auto group = QVT_Zelka_Dravik_Models::pseudoCcToNrpn (model, controller, value))
        relayNrpn (relays, channel, *group);
}
} // namespace

namespace QVT_Patch_Dump_Walk
{
std::optional<QVT_Decoded_Patch> walkPatchDump (const QVT_Zelka_Dravik_Model& model, const juce::uint8* message,
                                                int size, int channel)
{
    // The exact size is demanded here because the loop indexes the message by table position
    // without a further bounds check.
    if (size != patchDumpSize || !QVT_Received_Sysex::isWellFormed (message, size, patchDumpSize, patchDumpType))
        return std::nullopt;

    QVT_Decoded_Patch patch;
    const auto& controllers = model.patchDumpControllers;
    // Room for a plain control change per position at once, not a regrowth per doubling.
    patch.image.ensureStorageAllocated ((int) controllers.size());
    patch.relays.reserve (controllers.size());

    for (size_t position = 0; position < controllers.size(); ++position)
    {
        const auto value = message[patchValueOffset + (int) position];
        // Added for controller 0 as well, so an image index equals the dump position, whereas the
        // relay list can be shorter or longer.
        patch.image.add ((juce::int16) value);
        relayPosition (patch.relays, model, channel, controllers[position], value, false);
    }

    return patch;
}

std::optional<std::vector<QVT_Editor_Relay>> walkFxDump (const QVT_Zelka_Dravik_Model& model,
                                                         const juce::uint8* message, int size, int channel)
{
    if (size != fxDumpSize || !QVT_Received_Sysex::isWellFormed (message, size, fxDumpSize, fxDumpType))
        return std::nullopt;

    std::vector<QVT_Editor_Relay> relays;
    const auto& controllers = QVT_Zelka_Dravik_Models::fxDumpControllers();
    relays.reserve (controllers.size());

    for (size_t position = 0; position < controllers.size(); ++position)
        relayPosition (relays, model, channel, controllers[position], message[fxValueOffset + (int) position], true);

    return relays;
}

std::optional<std::vector<QVT_Editor_Relay>> muteSlotRelays (const juce::uint8* message, int size, int channel)
{
    if (!QVT_Received_Sysex::isWellFormed (message, size, muteSlotMinSize, muteSlotType))
        return std::nullopt;

    // Byte 6 supplies the high four bits and byte 7 the low four: 0x0A and 0x05 give 0xA5, which
    // sets slots 0, 2, 5 and 7. The final mask drops what byte 6 pushes above bit 7.
    const int mask = (message[6] * 16 + (message[7] & 0x0F)) & 0xFF;
    std::vector<QVT_Editor_Relay> relays;
    relays.reserve (8 * 4);

    // Slots with a clear bit are sent too, with 0, so that a slot set earlier is reset.
    for (int slot = 0; slot < 8; ++slot)
        relayNrpn (relays, channel, { 32, 0, slot, (mask >> slot) & 1 ? 127 : 0 });

    return relays;
}
} // namespace QVT_Patch_Dump_Walk
