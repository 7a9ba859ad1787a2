// The first Tovin synthesizer's live and keyboard pages in their frame, on a legacy device with its
// simulated instrument: what each control sends through the frame's route (and what reaches the
// instrument), and how each page follows what the instrument reports.

#include "pages/device/TovinSynthPlayCodes.h"
#include "pages/envelopes/TovinSynthEnvelopeSections.h"
#include "pages/filter/TovinSynthFilterSection.h"
#include "pages/live/TovinSynthKeybSection.h"
#include "pages/live/TovinSynthLiveSection.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinSynthRig.h"

using HandedToFrame = RecordingTovinSynthFrame::Sent;
using Messages = std::vector<std::vector<int>>;

namespace
{
constexpr int liveSource = 256, keyboardSource = 8;

// The tail carries its own closing F7, so a case can leave the page byte out.
std::vector<int> pageSwitch (std::initializer_list<int> tail)
{
    std::vector<int> bytes { 0xF0, 0x00, 0x51, 0x56, 100, 0x04 };
    bytes.insert (bytes.end(), tail);
    return bytes;
}
} // namespace

// The rig is a base class, so its frame exists before the two page references below are bound to
// it. Each test gets a new fixture, and with it pages in their starting state.
struct TovinSynthPlayPages : testing::Test, TovinSynthRig
{
    // Synchronous notification: what a move sends is on record when the call returns. A slider
    // given the value it already has tells nobody, so tests move to a different value.
    static void move (juce::Slider& slider, double value) { slider.setValue (value, juce::sendNotificationSync); }

    // Hands the event to the section with the pad as its target, the way a mouse listener gets it,
    // so the section has to find out which pad was meant.
    void pressPad (int pad, bool down)
    {
        auto& target = keyb.getPad (pad);
        const auto event = mouseEventAt (target, target.getLocalBounds().getCentre().toFloat());
        down ? keyb.mouseDown (event) : keyb.mouseUp (event);
    }

    TovinSynthLiveSection& live = frame.getLivePage();
    TovinSynthKeybSection& keyb = frame.getKeyboardPage();
};

//==============================================================================
TEST_F (TovinSynthPlayPages, LiveKnobsSendThePrimaryOrAlternateControllerOfTheirPage)
{
    // clang-format off
    const struct { int view; int knob; int controller; } cases[] = {
        { 0, 0, 16 }, { 0, 1, 18 }, { 0, 2, 36 }, { 0, 3, 37 }, { 0, 4, 30 }, { 0, 5, 20 }, { 0, 6, 35 }, { 0, 7, 34 },
        { 1, 0, 12 }, { 1, 1, 19 }, { 1, 2, 39 }, { 1, 3, 38 }, { 1, 4, 31 }, { 1, 5, 13 }, { 1, 6, 14 }, { 1, 7, 15 },
    };
    // clang-format on
    int value = 1;
    // The view decides which of a knob's two controllers goes out: knob 7 (index 6) sends CC 35 in
    // view 0 and CC 14 in view 1.
    for (const auto& c : cases)
    {
        clickOn (live.getViewButton (c.view));
        const auto what = "view " + std::to_string (c.view) + " knob " + std::to_string (c.knob + 1);
        // Below 64, so the mix leaves knob 1 on wave 1.
        expectSends (what.c_str(), [&] { move (live.getKnob (c.knob), value); }, liveSource,
                     { ccBytes (c.controller, value) });
        ++value;
    }
}

TEST_F (TovinSynthPlayPages, TheMixRenamesKnobOneAtOnceAndItsEchoSwitchesTheWaveItEdits)
{
    fromInstrument (16, 20);
    fromInstrument (17, 90);
    auto& wave = live.getKnob (0);
    EXPECT_EQ (wave.getValue(), 20) << "CC 17 only stores the second wave while knob 1 edits the first";

    // 70 is in wave 2's half of the mix. The one control move sends just CC 18: showing the other
    // wave's stored value must not send CC 17.
    expectSends ("mix 70", [&] { move (live.getKnob (1), 70); }, liveSource, { ccBytes (18, 70) });
    EXPECT_EQ (wave.getNameLabel().getText(), "WAVE 2");
    EXPECT_TRUE (live.isWave2Edited()) << "the frame loops CC 18 back to the page";
    EXPECT_EQ (wave.getValue(), 90);
    expectSends ("knob 1 on wave 2", [&] { move (wave, 91); }, liveSource, { ccBytes (17, 91) });

    // From the instrument: 63 is still wave 1, 64 wave 2.
    for (const auto& [mix, wave2, shown] : { std::tuple { 63, false, 20 }, std::tuple { 64, true, 91 } })
    {
        // At 64 the knob shows 91, not the 90 the instrument first reported: the move by hand also
        // replaced the stored second wave.
        fromInstrument (18, mix);
        EXPECT_EQ (live.isWave2Edited(), wave2) << mix;
        EXPECT_EQ (wave.getValue(), shown) << mix;
        EXPECT_EQ (wave.getNameLabel().getText(), wave2 ? "WAVE 2" : "WAVE 1") << mix;
    }
    EXPECT_TRUE (takeReceived().empty()) << "nothing the instrument says goes back";
}

TEST_F (TovinSynthPlayPages, StoredValuesMoveAKnobOnlyInTheirOwnView)
{
    fromInstrument (14, 77); // knob 7's alternate (delay time)
    fromInstrument (35, 55); // knob 7's primary (resonance)
    // Both values arrive in view 0, where the knob shows just its primary; CC 14's 77 waits until
    // the view changes.
    EXPECT_EQ (live.getKnob (6).getValue(), 55);
    clickOn (live.getViewButton (1));
    EXPECT_EQ (live.getKnob (6).getValue(), 77);
    // The reverse case: a primary value arrives while the alternate is shown, and comes into sight
    // only on the way back.
    fromInstrument (35, 12);
    EXPECT_EQ (live.getKnob (6).getValue(), 77);
    clickOn (live.getViewButton (0));
    EXPECT_EQ (live.getKnob (6).getValue(), 12);

    fromInstrument (42, 112);
    EXPECT_EQ (live.getDestinationSelector().getValueLabel().getText(), "DELAY");
    // A value as low as 1 turns sustain on, though the button itself sends 127.
    fromInstrument (64, 1);
    EXPECT_TRUE (live.getSustainButton().getToggleState());
    fromInstrument (87, 5);
    fromInstrument (7, 100);
    EXPECT_EQ (live.getKnob (6).getValue(), 12) << "the volume and controllers above 86 change nothing here";
    EXPECT_TRUE (takeReceived().empty());
}

TEST_F (TovinSynthPlayPages, PageSwitchSysExIsReadOnlyWithinItsLength)
{
    // clang-format off
    const struct { const char* what; std::vector<int> bytes; TovinSynthLiveSection::View view; } cases[] = {
        { "page 2", pageSwitch ({ 0x01, 0xF7 }), TovinSynthLiveSection::View::page2 },
        { "page 3 is no page", pageSwitch ({ 0x02, 0xF7 }), TovinSynthLiveSection::View::page2 },
        { "no page byte", pageSwitch ({ 0xF7 }), TovinSynthLiveSection::View::page2 },
        { "page 1", pageSwitch ({ 0x00, 0xF7 }), TovinSynthLiveSection::View::page1 },
        { "another maker", { 0xF0, 0x00, 0x11, 0x22, 100, 0x04, 0x01, 0xF7 }, TovinSynthLiveSection::View::page1 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // The cases share one page and run in order, so a refused message must leave the view of
        // the case before it. With no page byte, F7 stands in its place and must not be read as a
        // page. The last case asks for page 2 while page 1 is shown, so ignoring the maker's bytes
        // would show.
        frame.receiveMidi (StateObjectRig::rawMessage (c.bytes), 3);
        EXPECT_EQ (live.getView(), c.view) << c.what;
    }
    EXPECT_TRUE (live.getViewButton (0).getToggleState());
    EXPECT_FALSE (live.getKnob (0).isAlternateMode());
}

TEST_F (TovinSynthPlayPages, WheelsSustainAndKeysSendOnTheInstrumentsChannel)
{
    // A bend is 14 bits, low seven first: 12000 = 93 * 128 + 96, so on channel 5 it gives E4, 96,
    // 93.
    const auto bend = [] (int channel, int value) {
        return std::vector<int> { 0xE0 + channel - 1, value & 0x7F, value >> 7 };
    };

    // The wheel runs around 0 and the message around 8192, so -8192 goes out as 0.
    expectSends ("pitch bend", [&] { move (live.getPitchBendWheel(), -8192); }, liveSource, { bend (1, 0) });
    expectSends ("the spring back",
                 [&]
                 {
                     // Letting go returns the wheel to 0, sent as 8192. The pump runs within the
                     // measured action, so what the release posts is counted too.
                     live.getPitchBendWheel().mouseUp (mouseEventAt (live.getPitchBendWheel(), {}));
                     pumpPendingMessages();
                 },
                 liveSource, { bend (1, 8192) });
    expectSends ("mod wheel", [&] { move (live.getModWheel(), 99); }, liveSource, { ccBytes (1, 99) });
    expectSends ("destination DELAY", [&] { move (live.getDestinationSelector(), 7); }, liveSource,
                 { ccBytes (42, 112) });
    expectSends ("sustain on", [&] { clickOn (live.getSustainButton()); }, liveSource, { ccBytes (64, 127) });
    // 0.5 * 127 is 63.5, rounded to 64. No noteOff follows this key.
    expectSends ("a key", [&] { live.getKeyboardState().noteOn (1, 60, 0.5f); }, liveSource, { { 0x90, 60, 64 } });
    // Switching sustain off therefore has to send the note off itself, after its own controller
    // message.
    expectSends ("sustain off releases the held key", [&] { clickOn (live.getSustainButton()); }, liveSource,
                 { ccBytes (64, 0), { 0x80, 60, 0 } });

    // The instrument's channel, once the instrument reports it, goes into the page's own messages;
    // keys still go down on channel 1 (the device puts in the instrument's channel on the way).
    fromInstrument (85, 5);
    frame.takeSent();
    live.getKeyboardState().noteOn (1, 62, 1.0f);
    live.getKeyboardState().noteOff (1, 62, 0.0f);
    move (live.getModWheel(), 3);
    // The note on keeps channel 1 (0x90), while the note off and the controller carry the reported
    // channel 5: 0x80 + 4 and 0xB0 + 4.
    EXPECT_EQ (frame.takeSent(), (std::vector<HandedToFrame> { { liveSource, { 0x90, 62, 127 } },
                                                               { liveSource, { 0x84, 62, 0 } },
                                                               { liveSource, { 0xB4, 1, 3 } } }));
    EXPECT_EQ (takeReceived(), (Messages { { 0x90, 62, 127 }, { 0x80, 62, 0 }, ccBytes (1, 3) }));

    // Pitch bend from the instrument moves the wheel and goes on as if moved by hand.
    frame.receiveMidi (juce::MidiMessage::pitchWheel (1, 12000), 3);
    pumpPendingMessages();
    // The wheel takes 12000 - 8192 = 3808. The bend came in on channel 1 and goes on under channel
    // 5.
    EXPECT_EQ (live.getPitchBendWheel().getValue(), 12000 - 8192);
    EXPECT_EQ (frame.takeSent(), (std::vector<HandedToFrame> { { liveSource, bend (5, 12000) } }));
}

TEST_F (TovinSynthPlayPages, AnEnvelopePresetSendsItsNineValuesOnceAndEveryEnvelopePageShowsThem)
{
    clickOn (live.getViewButton (2));
    EXPECT_TRUE (live.getEnvelopePresetButton (5).isVisible());
    EXPECT_FALSE (live.getKnob (0).isVisible());

    // Nine messages and no more: amp stages first, then filter stages, then the invert switch. The
    // pages that take over the values must not send them again.
    expectSends ("preset 6", [&] { clickOn (live.getEnvelopePresetButton (5)); }, liveSource,
                 { ccBytes (26, 0), ccBytes (27, 62), ccBytes (28, 0), ccBytes (29, 0), ccBytes (22, 0),
                   ccBytes (23, 0), ccBytes (24, 127), ccBytes (25, 0), ccBytes (32, 0) });

    // The live page and the frame's envelope pages own separate editors. CC 27's 62 is the amp's
    // second stage, CC 24's 127 the filter's third, counted from index 0.
    for (auto* amp : { &live.getAmpEnvelope(), &frame.getAmpEnvelopePage() })
        EXPECT_EQ (amp->getStageBox (1).getValue(), 62) << amp->getName();
    for (auto* filter : { &live.getFilterEnvelope(), &frame.getFilterEnvelopePage() })
        EXPECT_EQ (filter->getStageBox (2).getValue(), 127) << filter->getName();

    expectSends ("preset 3 turns the filter envelope over", [&] { clickOn (live.getEnvelopePresetButton (2)); },
                 liveSource,
                 { ccBytes (26, 90), ccBytes (27, 0), ccBytes (28, 127), ccBytes (29, 3), ccBytes (22, 127),
                   ccBytes (23, 0), ccBytes (24, 127), ccBytes (25, 127), ccBytes (32, 127) });
    EXPECT_TRUE (frame.getFilterEnvelopePage().getInvertButton().getToggleState());

    // Calling resized directly lays the page out again at the same size; even so the view goes
    // back.
    live.resized();
    EXPECT_EQ (live.getView(), TovinSynthLiveSection::View::page1) << "a new layout starts on PAGE 1";
    EXPECT_FALSE (live.getEnvelopePresetButton (5).isVisible());
}

TEST_F (TovinSynthPlayPages, PresetStepsWrapAndTheLedsFollow)
{
    // The steps build on each other from preset 0: down wraps to 15, up wraps back to 0, then one
    // ordinary step each way.
    for (const auto& [button, expected] :
         { std::pair { 1, 15 }, std::pair { 0, 0 }, std::pair { 0, 1 }, std::pair { 1, 0 } })
    {
        frame.takeSent();
        clickOn (button == 0 ? live.getPresetUpButton() : live.getPresetDownButton());
        EXPECT_EQ (frame.getPresetPage().getPreset(), expected);
        EXPECT_EQ (live.getPresetLeds().getLedBits(), expected);
        // Only the first message is compared: the program change has to lead, whatever follows it.
        EXPECT_EQ (frame.takeSent().front(), (HandedToFrame { 128, { 0xC0, expected } }));
    }
}

TEST_F (TovinSynthPlayPages, ThePresetLedsShowOnTheRenderedPageOverTheKnobs)
{
    // The pixels the badge paints whole show on the page's picture: nothing is drawn over it.
    const auto badgeShowsWhole = [this] (const juce::String& where)
    {
        auto& leds = live.getPresetLeds();
        ASSERT_TRUE (leds.isVisible()) << where;
        const auto page = snapshotOf (live);
        const auto badge = snapshotOf (leds);
        const auto origin = live.getLocalPoint (&leds, juce::Point<int>());
        int painted = 0, shown = 0;
        for (int y = 0; y < badge.getHeight(); ++y)
            for (int x = 0; x < badge.getWidth(); ++x)
                if (const auto ink = badge.getPixelAt (x, y); ink.getAlpha() == 255)
                {
                    // Only opaque pixels count; a half-transparent one would mix with the page
                    // behind it and differ even when nothing covers it.
                    ++painted;
                    shown += coloursClose (page.getPixelAt (origin.x + x, origin.y + y), ink) ? 1 : 0;
                }
        // Without this a badge that painted nothing would pass, as 0 >= 0.
        EXPECT_GT (painted, 0) << where;
        // A few of the LEDs' anti-aliased edges come out a shade apart on the page.
        EXPECT_GE (shown, painted * 98 / 100) << where << ": the badge is painted over";
    };

    clickOn (frame.getLiveButton());
    // Presets 5 (0101) and 10 (1010) light opposite LEDs, so between them each of the four is seen
    // lit.
    for (const auto& [preset, width, height] : { std::tuple { 5, 1100, 660 }, std::tuple { 10, 660, 1100 } })
    {
        live.setSize (width, height);
        while (live.getPresetLeds().getLedBits() != preset)
            clickOn (live.getPresetUpButton());
        badgeShowsWhole ("preset " + juce::String (preset) + " at " + juce::String (width) + "x" +
                         juce::String (height));
    }
    const SmallScreen small;
    live.setSize (720, 405);
    // The small layout opens on the key strip, so PAGE 1 has to be chosen to bring the knobs under
    // the badge.
    clickOn (live.getViewButton (0));
    badgeShowsWhole ("small, PAGE 1");
}

TEST_F (TovinSynthPlayPages, TheEditorButtonLeavesTheLiveView)
{
    clickOn (frame.getLiveButton());
    ASSERT_TRUE (live.isVisible());
    clickOn (live.getEditorButton());
    EXPECT_FALSE (live.isVisible());
    EXPECT_TRUE (frame.getFilterPage().isVisible());
}

TEST_F (TovinSynthPlayPages, TheKeyStripKeepsItsFirstKeyAcrossZoomsAndLayouts)
{
    live.setSize (1600, 900);
    // Whole-number division: 1600 / 21 = 76 pixels for a white key. Seven white keys an octave put
    // 28 of them before note 48.
    EXPECT_EQ (live.getKeyboard().getKeyWidth(), 1600 / 21);
    EXPECT_EQ (live.getKeyboardViewport().getViewPosition().x, 28 * (1600 / 21)) << "note 48 at the left edge";

    clickOn (live.getZoomButton (2));
    // Three times 76. The strip spans the 75 white keys of notes 0 to 127: 75 * 228 = 17100.
    EXPECT_EQ (live.getKeyboard().getKeyWidth(), 228);
    EXPECT_EQ (live.getKeyboard().getWidth(), 17100);
    EXPECT_EQ (live.getKeyboardViewport().getViewPosition().x, 28 * 228);

    // Scrolled by hand to white key 40. The next zoom has to keep that key at the left edge, 40 *
    // 114 = 4560 pixels in, and not go back to note 48.
    live.getKeyboardViewport().setViewPosition (40 * 228, 0);
    clickOn (live.getZoomButton (1));
    EXPECT_EQ (live.getKeyboard().getKeyWidth(), 114);
    EXPECT_EQ (live.getKeyboardViewport().getViewPosition().x, 40 * 114);

    const SmallScreen small;
    live.setSize (720, 405);
    EXPECT_EQ (live.getView(), TovinSynthLiveSection::View::keyboard);
    EXPECT_TRUE (live.getViewButton (3).isVisible());
    EXPECT_TRUE (live.getKeyboardViewport().isVisible());
    EXPECT_FALSE (live.getKnob (0).isVisible());
    clickOn (live.getViewButton (0));
    EXPECT_FALSE (live.getKeyboardViewport().isVisible()) << "on a small screen the knobs take the strip's place";
}

//==============================================================================
TEST_F (TovinSynthPlayPages, TheScaleFromTheInstrumentOrTheBoxSetsThePads)
{
    // clang-format off
    const struct { int code; int scale; std::vector<int> notes; juce::StringArray labels; } cases[] = {
        {  24, 0, { 48, 50, 52, 55, 57 }, { "C", "D", "E", "G", "A" } },
        {  25, 1, { 48, 50, 51, 55, 56 }, { "C", "D", "Eb", "G", "G#" } },
        {  74, 2, { 48, 50, 51, 54, 56 }, { "C", "D", "Eb", "F#", "G#" } },
        {  75, 3, { 48, 50, 52, 56, 57 }, { "C", "D", "E", "G#", "A" } },
        { 100, 4, { 48, 51, 53, 54, 58 }, { "C", "Eb", "F", "F#", "Bb" } },
        { 127, 4, { 48, 51, 53, 54, 58 }, { "C", "Eb", "F", "F#", "Bb" } },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // 24 and 25, then 74 and 75, stand on either side of a step between scales; 127 stays with
        // the last scale, like 100.
        fromInstrument (41, c.code);
        EXPECT_EQ (keyb.getScaleIndex(), c.scale) << c.code;
        // Item ids are one above the index because JUCE keeps id 0 for no selection.
        EXPECT_EQ (keyb.getScaleBox().getSelectedId(), c.scale + 1) << c.code;
        for (int pad = 0; pad < 5; ++pad)
        {
            EXPECT_EQ (keyb.getPadNote (pad), c.notes[(size_t) pad]) << c.code << " pad " << pad;
            EXPECT_EQ (keyb.getPad (pad).getTextLabel().getText(), c.labels[pad]) << c.code << " pad " << pad;
        }
    }
    EXPECT_TRUE (takeReceived().empty());

    // The box sends a code from within its scale's band, such as 85 for the one that begins at 75.
    // The index is copied into the lambda because C++17 cannot capture a structured binding.
    for (const auto& [index, code] :
         { std::pair { 0, 10 }, std::pair { 1, 35 }, std::pair { 2, 60 }, std::pair { 3, 85 }, std::pair { 4, 110 } })
        expectSends (
            "box", [&, index = index] { keyb.getScaleBox().setSelectedItemIndex (index, juce::sendNotificationSync); },
            keyboardSource, { ccBytes (41, code) });
    EXPECT_EQ (keyb.getPadNote (4), 58);
}

TEST_F (TovinSynthPlayPages, PadsPlayAtFullVelocityAndLightWhileTheirNoteSounds)
{
    expectSends ("pad 3 down", [&] { pressPad (2, true); }, keyboardSource, { { 0x90, 52, 127 } });
    expectSends ("pad 3 up", [&] { pressPad (2, false); }, keyboardSource, { { 0x80, 52, 127 } });
    // Pad 4 goes down as 55, then the new scale makes it 54. The release must still end 55, or
    // that note would sound on.
    expectSends ("pad 4 down", [&] { pressPad (3, true); }, keyboardSource, { { 0x90, 55, 127 } });
    fromInstrument (41, 100);
    expectSends ("pad 4 up in another scale", [&] { pressPad (3, false); }, keyboardSource, { { 0x80, 55, 127 } });
    fromInstrument (41, 24);

    frame.receiveMidi (juce::MidiMessage::noteOn (1, 55, (juce::uint8) 100), 3);
    EXPECT_TRUE (keyb.getPad (3).getToggleState());
    // 60 is on no pad; it keeps sounding while 55 ends, and pad 4 still has to go out.
    frame.receiveMidi (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 3);
    frame.receiveMidi (juce::MidiMessage::noteOn (1, 55, (juce::uint8) 0), 3);
    EXPECT_FALSE (keyb.getPad (3).getToggleState()) << "a note on at velocity 0 ends the note";

    // The live page's keys light the pads too.
    live.getKeyboardState().noteOn (1, 57, 1.0f);
    EXPECT_TRUE (keyb.getPad (4).getToggleState());
    live.getKeyboardState().noteOff (1, 57, 0.0f);
    EXPECT_FALSE (keyb.getPad (4).getToggleState());

    clickOn (keyb.getScaleButton());
    EXPECT_EQ (keyb.getScaleButton().getButtonText(), "DONE");
    EXPECT_FALSE (keyb.getPad (0).isVisible());
    EXPECT_TRUE (keyb.getScaleBox().isVisible());
    clickOn (keyb.getScaleButton());
    EXPECT_EQ (keyb.getScaleButton().getButtonText(), "SCALE");
    EXPECT_TRUE (keyb.getPad (0).isVisible());
}

TEST_F (TovinSynthPlayPages, APadLightsWhileItsNoteSoundsWhicheverScaleWasChosenWhenItStarted)
{
    const auto lit = [this]
    {
        std::string pads;
        for (int pad = 0; pad < 5; ++pad)
            pads += keyb.getPad (pad).getToggleState() ? '*' : '.';
        return pads;
    };
    const auto note = [this] (int number, bool on)
    {
        frame.receiveMidi (on ? juce::MidiMessage::noteOn (2, number, (juce::uint8) 100)
                              : juce::MidiMessage::noteOff (2, number, (juce::uint8) 0),
                           3);
    };

    note (52, true);
    EXPECT_EQ (lit(), "..*..") << "E is the major scale's third pad";
    // A new scale has to work the lights out again from the notes still sounding: 52 is on no pad
    // now, but has not ended.
    fromInstrument (41, 35);
    EXPECT_EQ (lit(), ".....") << "the minor scale has no E; its third pad plays Eb";
    note (56, true);
    EXPECT_EQ (lit(), "....*");
    note (52, false);
    // Back in major, pad 3 is E again and must stay dark: the note off for 52 counted although no
    // pad showed it.
    fromInstrument (41, 10);
    EXPECT_EQ (lit(), ".....") << "E ended while on no pad; G# is on none in major";
    // 56 started under the minor scale as pad 5 and now belongs to pad 4, with no new note on.
    fromInstrument (41, 85);
    EXPECT_EQ (lit(), "...*.") << "the augmented scale's fourth pad plays the G# still sounding";
    note (56, false);
    EXPECT_EQ (lit(), ".....");
}

TEST_F (TovinSynthPlayPages, OctaveGlideAndSpreadSendAndShowTheirTexts)
{
    // clang-format off
    const struct { const char* what; juce::Slider* slider; int value; int controller; const char* text; } cases[] = {
        { "octave 0",     &keyb.getOctaveSlider(), 44,  40, "0" },
        { "octave -2",    &keyb.getOctaveSlider(), 0,   40, "-2" },
        { "octave 3",     &keyb.getOctaveSlider(), 110, 40, "3" },
        { "octave top",   &keyb.getOctaveSlider(), 127, 40, "3" },
        { "spread 63",    &keyb.getSpreadSlider(), 63,  20, "63" },
        { "spread MAJOR", &keyb.getSpreadSlider(), 64,  20, "MAJOR" },
        { "spread 7TH",   &keyb.getSpreadSlider(), 90,  20, "MAJ 7TH" },
        { "spread OCT",   &keyb.getSpreadSlider(), 127, 20, "MAJ OCT" },
        { "glide",        &keyb.getGlideBox(),     33,  5,  nullptr },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // An octave is 22 steps wide with 44 as 0: (110 - 44) / 22 = 3, and the top, 127, still
        // reads 3.
        expectSends (c.what, [&] { move (*c.slider, c.value); }, keyboardSource, { ccBytes (c.controller, c.value) });
        if (c.text != nullptr)
        {
            // A cast to a reference throws on the wrong type, so a slider of another class fails
            // the test here. The glide box has no text to check and skips it.
            EXPECT_EQ (dynamic_cast<TovinTextSlider&> (*c.slider).getValueLabel().getText(), c.text) << c.what;
        }
    }

    // A click steps the spread by 1 below 64 and by a whole chord from 64 on, the octave by 22.
    for (const auto& [slider, controller, shown, next] :
         { std::tuple { &keyb.getSpreadSlider(), 20, 40, 41 }, std::tuple { &keyb.getSpreadSlider(), 20, 64, 77 },
           std::tuple { &keyb.getOctaveSlider(), 40, 44, 66 } })
    {
        // The report sets the starting value; the click then has to add 1, 13 or 22 to it.
        fromInstrument (controller, shown);
        EXPECT_EQ (slider->getValue(), shown);
        const auto right = juce::Point<float> ((float) slider->getWidth() - 2.0f, (float) slider->getHeight() / 2.0f);
        slider->mouseDown (mouseEventAt (*slider, right));
        slider->mouseUp (mouseEventAt (*slider, right));
        EXPECT_EQ (slider->getValue(), next) << controller << " " << shown;
    }
}

//==============================================================================
TEST_F (TovinSynthPlayPages, PicturesOfTheLiveAndKeyboardPages)
{
    frame.getLiveButton().triggerClick();
    // Values 10, 26 and so on to 122 give each knob its own position; the mix, second in line,
    // gets 26 and leaves knob 1 on wave 1.
    for (int i = 0; i < 8; ++i)
        fromInstrument (TovinSynthPlayCodes::liveKnobs[(size_t) i].primaryController, 16 * i + 10);

    ContactSheet sheet;
    for (const auto& [name, width, height] :
         { std::tuple { "live landscape", 1100, 660 }, std::tuple { "live portrait", 660, 1100 } })
    {
        // The new size also puts the view back to PAGE 1, so the first picture of each pass shows
        // the knobs.
        live.setSize (width, height);
        sheet.push_back ({ name, snapshotOf (live) });
        clickOn (live.getViewButton (2));
        sheet.push_back ({ juce::String (name) + " EG PRESETS", snapshotOf (live) });
    }
    keyb.setSize (800, 480);
    sheet.push_back ({ "keyboard", snapshotOf (keyb) });
    {
        const SmallScreen small;
        live.setSize (720, 405);
        sheet.push_back ({ "live small", snapshotOf (live) });
        clickOn (live.getViewButton (0));
        sheet.push_back ({ "live small PAGE 1", snapshotOf (live) });
        for (const auto& [name, width, height] : { std::tuple { "keyboard small landscape", 720, 405 },
                                                   std::tuple { "keyboard small portrait", 405, 720 } })
        {
            keyb.setSize (width, height);
            const auto picture = snapshotOf (keyb);
            EXPECT_EQ (picture.getPixelAt (1, height * 20 / 26), juce::Colour (0xff005586))
                << name << ": the pads stand on the band's blue";
            sheet.push_back ({ name, picture });
        }
    }
    for (const auto& [name, picture] : sheet)
        EXPECT_TRUE (picture.isValid()) << name;
    writeContactSheet ("tovin_synth_live_keyboard", sheet, 3);
}
