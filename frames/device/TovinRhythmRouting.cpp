/*
 * Turns one MIDI message, or a press of the play button, into the list of pages to tell, each with
 * the code it is to hear. The public functions only sort by message type and leave controllers,
 * SysEx and sent program changes to the helpers above them. Incoming controllers are routed by
 * number alone, while some of the routes for sent messages also depend on the sender's code.
 * Nothing is kept between calls, so a route depends on the arguments alone.
 */
#include "frames/device/TovinRhythmRouting.h"

namespace TovinRhythmRouting
{
namespace
{
// These are compared with byte 5 of the raw SysEx data, counting F0 as byte 0.
constexpr int routedLaneBlockType = 0x1C;
constexpr int liveChainType = 0x17;
constexpr int liveSlotType = 0x18;

Deliveries forIncomingController (int controller)
{
    constexpr int in = Heard::asReceived;
    constexpr int value = Heard::value;

    switch (controller)
    {
        case 0:
            return { { Page::manager, in }, { Page::pattern, in } };
        case 7:
        case 91:
        case 92:
        case 93:
        case 94:
            return { { Page::global, value } };
        case 82:
            return { { Page::kit, in }, { Page::anim, value } };
        case 95:
            return { { Page::kit, value }, { Page::pattern, value } };
        case 113:
        case 114:
            return { { Page::setup, value } };
        case 115:
            return { { Page::anim, value } };
        case 118:
            return { { Page::pattern, in } };
        case 119:
            return { { Page::pattern, in }, { Page::live, in }, { Page::global, in }, { Page::anim, in } };
        case 125:
            return { { Page::live, in } };
        case 126:
            return { { Page::global, in }, { Page::setup, in } };
        default:
            break;
    }
    // Only numbers without a case get here: 102 to 109 go to the pattern page, and the rest, 74
    // for example, fall through to the kit page.
    if (controller >= 102 && controller <= 109)
        return { { Page::pattern, in } };
    return { { Page::kit, in } };
}

Deliveries forIncomingSysEx (const juce::MidiMessage& message)
{
    // The manager and setup pages hear every SysEx; at most one page joins them, so the list stays
    // well within its fixed capacity.
    Deliveries pages { { Page::manager, Heard::asReceived }, { Page::setup, Heard::asReceived } };
    const auto* bytes = message.getRawData();
    // Byte 5 exists only from six bytes up; a shorter message keeps just the two pages.
    if (message.getRawDataSize() > 5)
    {
        if (bytes[5] == routedLaneBlockType)
            pages.add ({ Page::anim, Heard::asReceived });
        else if (bytes[5] == liveChainType || bytes[5] == liveSlotType)
            pages.add ({ Page::live, Heard::asReceived });
    }
    return pages;
}

/** A program change reaches the program pages other than its sender's. */
Deliveries forSentProgramChange (int source)
{
    // A kit page's change gives manager and pattern. A sender that is none of the three, such as
    // the live page, gives all three.
    Deliveries pages;
    const auto add = [&pages] (Page page) { pages.add ({ page, Heard::programChange }); };
    if (source != Source::manager)
        add (Page::manager);
    if (source != Source::kit)
        add (Page::kit);
    if (source != Source::pattern)
        add (Page::pattern);
    return pages;
}
} // namespace

Deliveries forIncoming (const juce::MidiMessage& message)
{
    if (message.isController())
        return forIncomingController (message.getControllerNumber());
    if (message.isNoteOnOrOff())
        return { { Page::live, Heard::asReceived } };
    if (message.isSysEx())
        return forIncomingSysEx (message);
    if (message.isMidiStart() || message.isMidiStop())
        return { { Page::live, Heard::transport },
                 { Page::manager, Heard::transport },
                 { Page::anim, Heard::transport },
                 { Page::pattern, Heard::transport } };
    if (message.isProgramChange())
        return { { Page::manager, Heard::programChange },
                 { Page::kit, Heard::programChange },
                 { Page::pattern, Heard::programChange },
                 { Page::live, Heard::programChange } };
    return {};
}

Deliveries forPlayButton()
{
    // Unlike a Start or Stop from the instrument, this leaves out the live page.
    return { { Page::manager, Heard::transport },
             { Page::anim, Heard::transport },
             { Page::pattern, Heard::transport } };
}

Deliveries forSent (int source, const juce::MidiMessage& message)
{
    if (message.isProgramChange())
        return forSentProgramChange (source);
    // Both branches name the type because a bare braced list cannot be an operand of the
    // conditional operator.
    if (message.isMidiStart() || message.isMidiStop())
        return source == Source::live ? Deliveries {} : Deliveries { { Page::live, Heard::transport } };
    if (!message.isController())
        return {};

    switch (message.getControllerNumber())
    {
        case 0:
            return { { Page::manager, Heard::value } };
        case 118:
            // The live and pattern pages mirror each other here; any sender but the live page is
            // shown on the live page.
            return { { source == Source::live ? Page::pattern : Page::live, Heard::value } };
        case 95:
            return { { source == Source::kit ? Page::pattern : Page::kit, Heard::value } };
        case 82:
            return { { Page::anim, Heard::value } };
        default:
            return {};
    }
}
} // namespace TovinRhythmRouting
