/*
 * Checks which pages hear a MIDI message and in what form. `forIncoming` is tested with messages
 * from the device, and `forSent` with messages one page sent, where the source decides who else is
 * told. Both results go through `describe`, which turns a delivery list into text, so a failing
 * row prints readable lists. The order of the deliveries counts as well as their content.
 */
#include "frames/device/TovinRhythmRouting.h"

#include <gtest/gtest.h>

namespace
{
using namespace TovinRhythmRouting;

// Short names for the two forms that most rows expect, which keep the tables below readable. The
// start, stop and program change rows give the heard number directly, as 1 or 2.
constexpr int in = TovinRhythmRouting::Heard::asReceived;
constexpr int value = TovinRhythmRouting::Heard::value;

// The value defaults to 1 because nearly all rows are about the controller number alone.
juce::MidiMessage controllerMessage (int controller, int v = 1)
{
    return juce::MidiMessage::controllerEvent (1, controller, v);
}

// The body leaves out F0 and F7, which `createSysExMessage` adds. The type therefore ends up at
// index 5 of the finished message, after F0 and four fixed bytes.
juce::MidiMessage sysExOfType (int type)
{
    const juce::uint8 body[] = { 0x00, 0x20, 0x32, 0x66, (juce::uint8) type, 0x01 };
    return juce::MidiMessage::createSysExMessage (body, (int) sizeof (body));
}

// Writes each delivery as page number, colon, heard number and a space, in list order. An empty
// list gives an empty string, so a row expecting `{}` fails as soon as one page is told.
std::string describe (const Deliveries& deliveries)
{
    std::string text;
    for (const auto& d : deliveries)
        text += std::to_string ((int) d.page) + ":" + std::to_string (d.heard) + " ";
    return text;
}

struct RoutingCase
{
    const char* what;
    juce::MidiMessage message;
    Deliveries expected;
};
} // namespace

TEST (TovinRhythmRouting, InstrumentMessagesReachThePagesThatShowThem)
{
    // Neighbouring controllers can differ: 83 goes to the kit page alone, while 82 also reaches
    // the animation page as a value. Controller 120 shows that a number without a rule of its own
    // still goes to the kit page, whereas a pitch bend reaches no page. A new rule for a
    // controller has to keep these rows in step, including the order of the pages within each one.
    const RoutingCase cases[] = {
        { "bank select", controllerMessage (0), { { Page::manager, in }, { Page::pattern, in } } },
        { "volume", controllerMessage (7), { { Page::global, value } } },
        { "CC 94", controllerMessage (94), { { Page::global, value } } },
        { "first kit CC", controllerMessage (9), { { Page::kit, in } } },
        { "last slot CC", controllerMessage (83), { { Page::kit, in } } },
        { "CC 82", controllerMessage (82), { { Page::kit, in }, { Page::anim, value } } },
        { "track select", controllerMessage (95, 3), { { Page::kit, value }, { Page::pattern, value } } },
        { "first step row", controllerMessage (102), { { Page::pattern, in } } },
        { "last step row", controllerMessage (109), { { Page::pattern, in } } },
        { "metronome", controllerMessage (113), { { Page::setup, value } } },
        { "dynamics", controllerMessage (114), { { Page::setup, value } } },
        { "lane record", controllerMessage (115), { { Page::anim, value } } },
        { "mute and solo", controllerMessage (118), { { Page::pattern, in } } },
        { "step position",
          controllerMessage (119),
          { { Page::pattern, in }, { Page::live, in }, { Page::global, in }, { Page::anim, in } } },
        { "pattern playing", controllerMessage (125), { { Page::live, in } } },
        { "sync", controllerMessage (126), { { Page::global, in }, { Page::setup, in } } },
        { "unlisted CC", controllerMessage (120), { { Page::kit, in } } },
        { "note on", juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), { { Page::live, in } } },
        { "note off", juce::MidiMessage::noteOff (1, 36), { { Page::live, in } } },
        { "lane block", sysExOfType (0x1C), { { Page::manager, in }, { Page::setup, in }, { Page::anim, in } } },
        { "chain report", sysExOfType (0x17), { { Page::manager, in }, { Page::setup, in }, { Page::live, in } } },
        { "slot report", sysExOfType (0x18), { { Page::manager, in }, { Page::setup, in }, { Page::live, in } } },
        { "kit dump", sysExOfType (0x0D), { { Page::manager, in }, { Page::setup, in } } },
        { "start",
          juce::MidiMessage::midiStart(),
          { { Page::live, 1 }, { Page::manager, 1 }, { Page::anim, 1 }, { Page::pattern, 1 } } },
        { "stop",
          juce::MidiMessage::midiStop(),
          { { Page::live, 1 }, { Page::manager, 1 }, { Page::anim, 1 }, { Page::pattern, 1 } } },
        { "program change",
          juce::MidiMessage::programChange (1, 4),
          { { Page::manager, 2 }, { Page::kit, 2 }, { Page::pattern, 2 }, { Page::live, 2 } } },
        { "pitch bend", juce::MidiMessage::pitchWheel (1, 100), {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (describe (forIncoming (c.message)), describe (c.expected)) << c.what;
}

// An echo leaves out the page that sent the message, as that page already shows its own change.
// The lists are not simply the incoming ones minus the sender: a received program change reaches
// the live page, but a sent one does not, whichever of the four pages here sends it.
TEST (TovinRhythmRouting, SentMessagesEchoToTheOtherPagesOnly)
{
    struct SentCase
    {
        const char* what;
        int source;
        juce::MidiMessage message;
        Deliveries expected;
    };

    const auto program = juce::MidiMessage::programChange (1, 4);
    // The pairs of rows with swapped sources show that the sender matters: a mute from the live
    // page goes to the pattern page, and one from the pattern page goes to the live page. A start
    // or stop from the global page is told to the live page, while a start from the live page
    // itself is told to nobody. Controller 20 has no second page to update, so its list is empty.
    const SentCase cases[] = {
        { "program change from the kit page", Source::kit, program, { { Page::manager, 2 }, { Page::pattern, 2 } } },
        { "program change from the pattern page",
          Source::pattern,
          program,
          { { Page::manager, 2 }, { Page::kit, 2 } } },
        { "program change from the manager", Source::manager, program, { { Page::kit, 2 }, { Page::pattern, 2 } } },
        { "program change from the live page",
          Source::live,
          program,
          { { Page::manager, 2 }, { Page::kit, 2 }, { Page::pattern, 2 } } },
        { "bank select", Source::pattern, controllerMessage (0), { { Page::manager, value } } },
        { "mute from the live page", Source::live, controllerMessage (118), { { Page::pattern, value } } },
        { "mute from the pattern page", Source::pattern, controllerMessage (118), { { Page::live, value } } },
        { "track select from the kit page", Source::kit, controllerMessage (95), { { Page::pattern, value } } },
        { "track select from the pattern page", Source::pattern, controllerMessage (95), { { Page::kit, value } } },
        { "CC 82", Source::kit, controllerMessage (82), { { Page::anim, value } } },
        { "kit CC", Source::kit, controllerMessage (20), {} },
        { "start from the global page", Source::global, juce::MidiMessage::midiStart(), { { Page::live, 1 } } },
        { "start from the live page", Source::live, juce::MidiMessage::midiStart(), {} },
        { "stop from the global page", Source::global, juce::MidiMessage::midiStop(), { { Page::live, 1 } } },
        { "note", Source::live, juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (describe (forSent (c.source, c.message)), describe (c.expected)) << c.what;
}
