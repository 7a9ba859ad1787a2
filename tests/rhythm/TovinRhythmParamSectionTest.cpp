// The rhythm machine's kit page on the real rhythm frame, its holds on the device's driven clock:
// choosing a kit, the two-second save with its LED message, the light that runs along the kit
// buttons to the current kit, and the kits the instrument reports.

#include "rhythm/TovinRhythmParamSection.h"
#include "support/LogCapture.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/TovinRhythmPageRig.h"

using Sent = RecordingRhythmFrame::Sent;

namespace
{
struct KitRig : TovinRhythmPageRig
{
    // A JUCE component has zero size until it is set, so the page is sized before a test uses its
    // buttons.
    KitRig() { page.setSize (1100, 660); }

    // Kits are numbered from 0 here, while lit() counts from 1. The event goes straight to the
    // page's own handler, so press and release drive the hold without clicking the button; clickOn
    // makes the click.
    void press (int kit) { page.mouseDown (mouseEventAt (page.getKitButton (kit), { 5.0f, 5.0f })); }
    void release (int kit) { page.mouseUp (mouseEventAt (page.getKitButton (kit), { 5.0f, 5.0f })); }
    void advance (double ms) { state.rig.clock.advance (ms); }

    /** The kit buttons that are on, as numbers 1-8. */
    std::vector<int> lit()
    {
        std::vector<int> on;
        for (int kit = 0; kit < 8; ++kit)
            if (page.getKitButton (kit).getToggleState())
                on.push_back (kit + 1);
        return on;
    }

    // Built after the base class, so the frame it is handed already exists, and destroyed before
    // it.
    TovinRhythmParamSection page { frame };
};

// The slot goes in zero-based, between the SysEx start and end bytes.
const std::vector<int> kitSave (int slot) { return { 0xF0, 0x00, 0x51, 0x56, 0x66, 0x12, 0x02, slot, 0xF7 }; }
} // namespace

TEST (TovinRhythmParamSection, AClickChoosesTheKitAndAShortHoldSavesNothing)
{
    KitRig rig;
    rig.press (3);
    // One millisecond short of the hold time.
    rig.advance (1999);
    rig.release (3);
    clickOn (rig.page.getKitButton (3));
    // Runs well past two seconds, so a hold left pending by either release would show up as a
    // save.
    rig.advance (5000);

    EXPECT_EQ (rig.frame.takeSent(), (std::vector<Sent> { { 1, { 0xC0, 3 } } }));
    EXPECT_EQ (rig.page.getCurrentKit(), 3);
    EXPECT_EQ (rig.takeReceived(), (std::vector<std::vector<int>> { { 0xC0, 3 } }));
}

TEST (TovinRhythmParamSection, HoldingSavesThenTheLightRunsToTheCurrentKit)
{
    KitRig rig;
    LogCapture log;
    // Program 2 is the third button, so the run starts at button 4 and ends at button 3.
    rig.page.setUiVal (juce::MidiMessage::programChange (1, 2), 3); // kit 3 current

    rig.press (6);
    rig.advance (2000);
    EXPECT_EQ (rig.frame.takeSent(), (std::vector<Sent> { { 1, kitSave (6) }, { 1, ledAnimation } }));
    EXPECT_TRUE (log.contains ("Sending Kit save request : 6"));
    // Button 4 was lit and passed in the same tick.
    EXPECT_EQ (rig.lit(), std::vector<int> { 5 });

    rig.release (6);
    for (const int next : { 6, 7, 8, 1, 2, 3 })
    {
        rig.advance (45);
        EXPECT_EQ (rig.lit(), std::vector<int> { next });
    }
    // Ten more steps from button 3 would wrap round to button 5 if the run were still going.
    rig.advance (45 * 10);
    EXPECT_EQ (rig.lit(), std::vector<int> { 3 }) << "the run stops on the current kit";

    // The release that ends a hold is a click like any other.
    clickOn (rig.page.getKitButton (6));
    EXPECT_EQ (rig.frame.takeSent(), (std::vector<Sent> { { 1, { 0xC0, 6 } } }));
    // Received messages were not taken earlier, so the save and the animation are still here,
    // whereas takeSent above had already emptied its list.
    EXPECT_EQ (rig.takeReceived(), (std::vector<std::vector<int>> { kitSave (6), ledAnimation, { 0xC0, 6 } }));
}

TEST (TovinRhythmParamSection, ReportedKits)
{
    struct Case
    {
        int program;
        std::vector<int> lit;
        int current;
    };
    // The rows share one page, so order matters: 127 follows a lit kit and must clear it, and 6
    // must light a button again after three programs outside 0-7.
    const Case cases[] = {
        { 4, { 5 }, 4 }, { 7, { 8 }, 7 }, { 0, { 1 }, 0 }, { 127, {}, -1 },
        { 8, {}, -1 },   { 126, {}, -1 }, { 6, { 7 }, 6 },
    };

    KitRig rig;
    for (const auto& c : cases)
    {
        rig.page.setUiVal (juce::MidiMessage::programChange (1, c.program), 2);
        EXPECT_EQ (rig.lit(), c.lit) << "program " << c.program;
        EXPECT_EQ (rig.page.getCurrentKit(), c.current) << "program " << c.program;
    }
    // A reported kit is shown but not sent back.
    EXPECT_TRUE (rig.frame.takeSent().empty());
}

TEST (TovinRhythmParamSection, WithoutACurrentKitTheRunGoesOnUntilOneIsReported)
{
    KitRig rig;
    rig.page.setUiVal (juce::MidiMessage::programChange (1, 127), 2);

    rig.press (2);
    rig.advance (2000);
    rig.release (2);
    EXPECT_EQ (rig.lit(), std::vector<int> { 2 }) << "from button 1, passed in the same tick";
    // Sixteen steps are two full laps of the eight buttons.
    rig.advance (45 * 16);
    EXPECT_EQ (rig.lit().size(), 1u) << "still running";

    rig.page.setUiVal (juce::MidiMessage::programChange (1, 4), 2);
    rig.advance (45 * 8);
    EXPECT_EQ (rig.lit(), std::vector<int> { 5 });
    // One more lap. A run that never stopped would be back on button 2 at both checks, not on 5.
    rig.advance (45 * 8);
    EXPECT_EQ (rig.lit(), std::vector<int> { 5 });
}

TEST (TovinRhythmParamSection, TheMixerHearsEveryMessage)
{
    KitRig rig;
    rig.page.setUiVal (juce::MidiMessage::controllerEvent (1, 95, 4), 3);
    rig.page.setUiVal (juce::MidiMessage::controllerEvent (1, 13, 50), 3);
    EXPECT_TRUE (rig.page.getMixer().getChannelPage (4).isVisible());
    EXPECT_EQ (rig.page.getMixer().getChannelPage (4).getBox (TovinRhythmKit::level).getValue(), 50.0);
}
