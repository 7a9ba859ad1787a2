// The rhythm machine's sound page on the real rhythm frame: what each control sends, coded as the
// kit is coded; what the instrument's values show without anything sent back; the tune in its
// three layouts; the sample bank and slot buttons; the all-tracks rule across the eight pages.

#include "rhythm/TovinRhythmMixerSection.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinRhythmPageRig.h"

using namespace TovinRhythmKit;
using Sent = RecordingRhythmFrame::Sent;

namespace
{
struct ChannelRig : TovinRhythmPageRig
{
    ChannelRig()
    {
        mixer.setSize (1100, 660);
        for (int track = 0; track < 8; ++track)
            mixer.getChannelPage (track).setSize (800, 660);
    }

    TovinRhythmChannelSection& page (int track) { return mixer.getChannelPage (track); }

    TovinRhythmMixerSection mixer { frame };
};

void move (juce::Slider& control, double value) { control.setValue (value, juce::sendNotificationSync); }

/** Chooses a tune mode as the user does: 0 OFF, 1 SPEED, 2 STRETCH, 3 SHIFT. */
void chooseMode (TovinRhythmChannelSection& page, int index) { clickOn (page.getModeButton (index)); }
} // namespace

TEST (TovinRhythmChannelSection, EachControlSendsItsTracksControllerCoded)
{
    struct Case
    {
        Slot slot;
        bool bar;
        double value;
        int controller, wire;
    };
    // Track index 2: its own controllers are 11, 19, 27, 46 and 54.
    const Case cases[] = {
        { level, false, 90, 11, 90 },       { pan, false, -63, 27, 0 },        { pan, false, 0, 27, 63 },
        { pan, false, 63, 27, 126 },        { cutoff, false, 30, 46, 30 },     { resonance, false, 99, 54, 99 },
        { pitchAmount, false, 10, 74, 73 }, { pitchAmount, true, -63, 74, 0 }, { pitchAttack, false, 5, 71, 5 },
        { pitchHold, false, 6, 72, 6 },     { pitchDecay, false, 7, 73, 7 },   { filterAmount, true, -20, 78, 43 },
        { filterAttack, false, 8, 75, 8 },  { filterHold, false, 9, 76, 9 },   { filterDecay, false, 10, 77, 10 },
        { ampAttack, false, 11, 79, 11 },   { ampHold, false, 12, 80, 12 },    { ampDecay, false, 13, 81, 13 },
        { tune, false, -24, 19, 15 },       { tune, true, 24, 19, 111 },
    };

    ChannelRig rig;
    auto& page = rig.page (2);
    for (const auto& c : cases)
    {
        auto& control = c.bar ? page.getBar (c.slot) : (juce::Slider&) page.getBox (c.slot);
        move (control, c.value);
        EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, c.controller, c.wire) })
            << "slot " << c.slot << (c.bar ? " bar" : " box");

        // A box and its bar show one value.
        if (c.slot == tune || c.slot == pitchAmount || c.slot == filterAmount)
        {
            EXPECT_EQ (page.getBox (c.slot).getValue(), c.value) << "slot " << c.slot;
            EXPECT_EQ (page.getBar (c.slot).getValue(), c.value) << "slot " << c.slot;
        }
    }

    // The edits reach the instrument, on its channel.
    const auto received = rig.takeReceived();
    ASSERT_EQ (received.size(), std::size (cases));
    EXPECT_EQ (received.front(), (std::vector<int> { 0xB0, 11, 90 }));
}

TEST (TovinRhythmChannelSection, TheTracksValuesFromTheInstrumentMoveTheControlsWithoutSending)
{
    struct Case
    {
        int controller, wire;
        Slot slot;
        double shown;
    };
    const Case cases[] = {
        { 11, 90, level, 90 },
        { 27, 0, pan, -63 },
        { 27, 127, pan, 63 },
        { 46, 12, cutoff, 12 },
        { 54, 127, resonance, 127 },
        { 74, 100, pitchAmount, 37 },
        { 78, 1, filterAmount, -62 },
        { 71, 3, pitchAttack, 3 },
        { 77, 120, filterDecay, 120 },
        { 81, 4, ampDecay, 4 },
        { 19, 64, tune, 1 },
        { 19, 62, tune, 0 },
        { 19, 10, tune, -24 },
        // Another track's controllers and the unused CC 83 change nothing.
        { 12, 5, level, 90 },
        { 45, 5, cutoff, 12 },
        { 83, 5, level, 90 },
    };

    ChannelRig rig;
    auto& page = rig.page (2);
    for (const auto& c : cases)
    {
        page.setUiVal (rhythmCc (c.controller, c.wire), 3);
        EXPECT_EQ (page.getBox (c.slot).getValue(), c.shown) << "CC " << c.controller << " = " << c.wire;
        if (c.slot == tune || c.slot == pitchAmount || c.slot == filterAmount)
        {
            EXPECT_EQ (page.getBar (c.slot).getValue(), c.shown) << "CC " << c.controller;
        }
    }
    EXPECT_EQ (page.getTuneWireValue(), 10);
    EXPECT_TRUE (rig.frame.takeSent().empty());
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST (TovinRhythmChannelSection, ANewPageDrawsItsFilterAtTheBoxesStartingValues)
{
    ChannelRig rig;
    auto& page = rig.page (0);
    auto& graph = page.getFilterGraph();
    EXPECT_EQ (graph.getCutoff(), (int) page.getBox (cutoff).getValue());
    EXPECT_EQ (graph.getResonance(), (int) page.getBox (resonance).getValue());

    // Fully open with no resonance: flat on the middle line, nothing falls towards the bottom
    // left of the peak's skirt at the right edge.
    const auto area = graph.getGraphArea();
    const auto middle = (float) graph.getHeight() / 2.0f;
    for (juce::PathFlatteningIterator point (graph.getOutline()); point.next();)
    {
        if (point.x2 < area.getRight() - 60.0f)
        {
            EXPECT_NEAR (point.y2, middle, 1.0f) << "at x " << point.x2;
        }
    }
}

TEST (TovinRhythmChannelSection, TuneModesChooseTheLayoutAndTheCoding)
{
    ChannelRig rig;
    auto& page = rig.page (0);
    EXPECT_TRUE (page.getOffOverlay().isVisible()) << "built with the mode OFF";
    EXPECT_EQ (page.getTuneLayout(), TovinRhythmChannelSection::shiftLayout);

    // The mode buttons send CC 82 with the mode's code.
    const std::pair<int, int> modeCodes[] = { { 1, 2 }, { 2, 3 }, { 3, 1 }, { 0, 0 } };
    for (const auto& [button, code] : modeCodes)
    {
        chooseMode (page, button);
        EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, 82, code) }) << "button " << button;
    }

    // SPEED presets are octaves, sent as 2x + 63; STRETCH presets factors, sent as 7x.
    chooseMode (page, 1);
    rig.frame.takeSent();
    EXPECT_EQ (page.getPresetButton (3).getButtonText(), "+1");
    clickOn (page.getPresetButton (3));
    EXPECT_EQ (page.getBar (tune).getValue(), 12.0);
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, 17, 87) });

    chooseMode (page, 2);
    rig.frame.takeSent();
    EXPECT_EQ (page.getPresetButton (3).getButtonText(), "8");
    clickOn (page.getPresetButton (3));
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, 17, 56) });

    // In SHIFT the presets give way to the pitch envelope.
    chooseMode (page, 3);
    rig.frame.takeSent();
    EXPECT_FALSE (page.getPresetButton (0).isVisible());
    EXPECT_TRUE (page.getBox (pitchAttack).isVisible());
    EXPECT_TRUE (page.getBar (tune).getSliderStyle() == juce::Slider::LinearBarVertical);

    // A received CC 82 = 3 shows the last tune value in STRETCH coding; 0 covers it and keeps the layout.
    page.setUiVal (rhythmCc (17, 127), 3);
    page.setUiVal (rhythmCc (82, 3), 3);
    EXPECT_EQ (page.getTuneLayout(), TovinRhythmChannelSection::stretchLayout);
    EXPECT_EQ (page.getModeCaption().getText(), "STRETCH");
    EXPECT_EQ (page.getBox (tune).getValue(), 16.0) << "127 / 7, limited";
    EXPECT_EQ (page.getBar (tune).getMaximum(), 16.0);
    EXPECT_FALSE (page.getOffOverlay().isVisible());
    EXPECT_FALSE (page.getBox (pitchAttack).isVisible());

    page.setUiVal (rhythmCc (82, 0), 3);
    EXPECT_TRUE (page.getOffOverlay().isVisible());
    EXPECT_TRUE (page.getModeButton (0).getToggleState());
    EXPECT_EQ (page.getTuneLayout(), TovinRhythmChannelSection::stretchLayout);

    page.setUiVal (rhythmCc (82, 2), 3);
    EXPECT_EQ (page.getBox (tune).getValue(), 24.0) << "127 in SPEED";
    page.setUiVal (rhythmCc (82, 9), 3);
    EXPECT_TRUE (page.getModeButton (0).getToggleState()) << "an unknown mode shows as OFF";
    EXPECT_TRUE (rig.frame.takeSent().empty());
}

TEST (TovinRhythmChannelSection, UnderTheOffOverlayThePitchControlsAreOutOfUse)
{
    ChannelRig rig;
    auto& page = rig.page (0);
    const auto pitchInUse = [&] (bool inUse, const char* what)
    {
        const juce::Component* pitchControls[] = { &page.getBox (tune), &page.getBox (pitchDecay), &page.getBar (tune),
                                                   &page.getPresetButton (3) };
        for (const auto* control : pitchControls)
            EXPECT_EQ (control->isEnabled(), inUse) << what;
        for (int mode = 0; mode < 4; ++mode)
            EXPECT_TRUE (page.getModeButton (mode).isEnabled()) << what << ", mode " << mode;
    };

    pitchInUse (false, "built with the mode OFF");
    chooseMode (page, 1);
    pitchInUse (true, "SPEED");
    page.setUiVal (rhythmCc (82, 0), 3);
    pitchInUse (false, "OFF from the instrument");
    page.setUiVal (rhythmCc (82, 1), 3);
    pitchInUse (true, "SHIFT from the instrument");
}

TEST (TovinRhythmChannelSection, SampleBanksAndSlots)
{
    ChannelRig rig;
    auto& page = rig.page (2);

    page.setUiVal (rhythmCc (70, 19), 3);
    EXPECT_TRUE (page.getBankButton (2).getToggleState());
    EXPECT_TRUE (page.getSlotButton (3).getToggleState());
    EXPECT_EQ (page.getSlotButton (0).getButtonText(), "17");
    EXPECT_EQ (page.getSlotButton (7).getButtonText(), "24");
    EXPECT_EQ (page.getBankButton (2).getButtonText(), "17 - 24");

    clickOn (page.getSlotButton (1));
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, 70, 17) });

    // With TRIGGER on the track plays once; TRIGGER is on in every page.
    clickOn (page.getTriggerButton());
    for (int track = 0; track < 8; ++track)
        EXPECT_TRUE (rig.page (track).getTriggerButton().getToggleState()) << track;
    clickOn (page.getSlotButton (4));
    EXPECT_EQ (rig.frame.takeSent(), (std::vector<Sent> { sentCc (1, 70, 20), { 1, { 0x90, 38, 127 } } }));

    // Another bank shows its slots unlit and sends nothing; back to the sample's bank lights it.
    clickOn (page.getBankButton (5));
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_FALSE (page.getSlotButton (slot).getToggleState()) << slot;
    EXPECT_EQ (page.getSlotButton (0).getButtonText(), "41");
    clickOn (page.getBankButton (2));
    EXPECT_TRUE (page.getSlotButton (4).getToggleState());
    EXPECT_TRUE (rig.frame.takeSent().empty());

    // Values from 64 on name no sample.
    page.setUiVal (rhythmCc (70, 64), 3);
    EXPECT_EQ (page.getSample(), 20);
    EXPECT_TRUE (page.getSlotButton (4).getToggleState());
}

TEST (TovinRhythmChannelSection, WithAllTracksAnEditGoesOutOnceAndEveryPageShowsIt)
{
    ChannelRig rig;
    clickOn (rig.mixer.getTrackButton (TovinRhythmMixerSection::allButton));
    rig.frame.takeSent();

    move (rig.page (0).getBox (cutoff), 77);
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, 44, 77) });
    move (rig.page (0).getBox (ampAttack), 5);
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, 79, 5) });
    for (int track = 0; track < 8; ++track)
    {
        EXPECT_EQ (rig.page (track).getBox (cutoff).getValue(), 77.0) << track;
        EXPECT_EQ (rig.page (track).getBox (ampAttack).getValue(), 5.0) << track;
    }

    // The filter graph's drag takes the same road.
    rig.page (3).sendResonance (40);
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, 55, 40) });
    EXPECT_EQ (rig.page (6).getBox (resonance).getValue(), 40.0);

    // A track of its own again: only that page.
    clickOn (rig.mixer.getTrackButton (1));
    rig.frame.takeSent();
    move (rig.page (1).getBox (level), 3);
    EXPECT_EQ (rig.frame.takeSent(), std::vector<Sent> { sentCc (1, 10, 3) });
    EXPECT_EQ (rig.page (2).getBox (level).getValue(), 100.0);
}

TEST (TovinRhythmChannelSection, SmallLayoutShowsOneGroupPerTab)
{
    SmallScreen small;
    ChannelRig rig;
    auto& page = rig.page (0);
    page.resized();

    EXPECT_TRUE (page.getTabButton (0).isVisible());
    EXPECT_TRUE (page.getSlotButton (0).isVisible());
    EXPECT_FALSE (page.getBox (level).isVisible());
    EXPECT_FALSE (page.getModeButton (0).isVisible());

    clickOn (page.getTabButton (TovinRhythmChannelSection::pitchGroup));
    EXPECT_FALSE (page.getSlotButton (0).isVisible());
    EXPECT_TRUE (page.getModeButton (0).isVisible());
    EXPECT_EQ (page.getModeButton (1).getButtonText(), ">>>");
    EXPECT_TRUE (page.getOffOverlay().isVisible());

    // A mode received while another tab shows leaves that tab alone.
    clickOn (page.getTabButton (TovinRhythmChannelSection::mixGroup));
    page.setUiVal (rhythmCc (82, 1), 3);
    EXPECT_TRUE (page.getBox (level).isVisible());
    EXPECT_FALSE (page.getBox (pitchAttack).isVisible());
    EXPECT_FALSE (page.getOffOverlay().isVisible());
}
