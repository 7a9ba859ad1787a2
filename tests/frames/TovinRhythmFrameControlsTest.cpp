/*
 * Drives the rhythm frame's own controls, the play button, the space bar and the section buttons,
 * and checks what the simulated instrument receives and what the frame shows. Each test builds a
 * fresh rig in which the frame listens to the instrument's handle, so a press goes out as MIDI and
 * the instrument's start and stop come back to the button. Messages from the instrument and
 * triggered clicks arrive through the message loop, so those tests pump it before they check;
 * direct calls and property changes are checked at once. The last test pins the layout in both
 * screen sizes.
 */
#include "frames/TovinRhythmFrame.h"

#include "core/audio/QVT_Audio_Device_Manager_Plugin.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinSynthRig.h"
#include "support/models/SimulatedDumps.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
using Section = TovinRhythmSection::Section;

struct RhythmControlsRig
{
    // The frame becomes the handle's listener before any test sends from the instrument, since the
    // start and stop messages reach the play button that way. The size is the large layout that
    // the bounds test measures.
    RhythmControlsRig()
    {
        TovinAppLayoutHelper::getInstance();
        state.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
        state.handle->setUiListener (&frame);
        frame.setSize (1200, 700);
    }

    std::vector<std::vector<int>> takeReceived()
    {
        return TovinSynthRig::takeReceivedBy (state.instrument, *state.handle);
    }

    // Calls the frame's handler directly with a press on the button and no release, so the frame
    // needs no window and a reaction can only come from the press itself.
    void pressPlay() { frame.mouseDown (mouseEventAt (frame.getPlayButton(), { 5.0f, 5.0f })); }

    // Hands the key straight to the command mappings, so the result does not depend on which
    // component has the keyboard focus.
    bool pressKey (const juce::KeyPress& key)
    {
        return frame.getCommandManager().getKeyMappings()->keyPressed (key, &frame);
    }

    // Finds the discovery node in the device's state or adds it there. A ValueTree is a reference
    // to shared data, so a property set on the returned node changes the same state the frame was
    // given, and its listeners hear of it.
    juce::ValueTree discovery()
    {
        auto tree = state.device->getState();
        auto node = tree.getChildWithName (QVT_Tree_Ids::discovery);
        if (!node.isValid())
        {
            node = juce::ValueTree (QVT_Tree_Ids::discovery);
            tree.appendChild (node, nullptr);
        }
        return node;
    }

    // Members are built in this order and destroyed in reverse: the frame takes the handle and
    // refers to the audio devices, so it must stay last.
    StateObjectRig::StateRig<TovinRhythm> state { SimulatedDumps::rhythmModel };
    QVT_Audio_Device_Manager_Plugin audioDevices;
    TovinRhythmSection frame { state.handle, state.device->getState(), audioDevices };
};

// The image cache returns the same shared image for the same data while it is in use, and
// comparing two juce::Image objects tests for that shared image, not for equal pixels. That is why
// the tests can compare a button's picture with ==.
juce::Image picture (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

/** Puts the frame on the desktop while it lives, so that it counts as showing. */
struct Showing
{
    // Both calls are needed: a component counts as showing only when it is visible and has a
    // window. The component is held by reference and must outlive this object.
    explicit Showing (juce::Component& c)
        : component (c)
    {
        component.addToDesktop (0);
        component.setVisible (true);
    }
    ~Showing() { component.removeFromDesktop(); }
    juce::Component& component;
};
} // namespace

TEST (TovinRhythmFrameControls, PlayActsOnPressOnlyWhileEnabledAndFollowsTheInstrument)
{
    RhythmControlsRig rig;
    auto& play = rig.frame.getPlayButton();
    const auto pause = picture (BinaryData::pause_png, BinaryData::pause_pngSize);
    const auto playPicture = picture (BinaryData::play_png, BinaryData::play_pngSize);

    rig.pressPlay();
    EXPECT_EQ (rig.takeReceived(), (std::vector<std::vector<int>> { { 0xFA } }));
    EXPECT_TRUE (play.getToggleState());
    EXPECT_EQ (play.getCaptionLabel().getText(), "STOP");
    EXPECT_TRUE (play.getImage() == pause);

    // The earlier start byte has already been taken, so an empty list after this press means the
    // locked button sent nothing. The toggle state must also stay on, as locking does not stop the
    // transport.
    rig.frame.lockControls (true);
    rig.pressPlay();
    EXPECT_TRUE (rig.takeReceived().empty());
    EXPECT_TRUE (play.getToggleState());
    rig.frame.lockControls (false);

    rig.state.instrument.sendToHost (juce::MidiMessage::midiStop());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !play.getToggleState(); }));
    EXPECT_EQ (play.getCaptionLabel().getText(), "PLAY");
    EXPECT_TRUE (play.getImage() == playPicture);

    // The frame keeps its size here, so no resize would follow by itself; the explicit call lays
    // it out again for the small screen, where the caption stays empty and only the picture tells
    // the state.
    SmallScreen small;
    rig.frame.resized();
    rig.state.instrument.sendToHost (juce::MidiMessage::midiStart());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return play.getToggleState(); }));
    EXPECT_EQ (play.getCaptionLabel().getText(), "");
    EXPECT_TRUE (play.getImage() == pause);
}

TEST (TovinRhythmFrameControls, SpaceBarStartsAndStopsOnlyWhileShowingAndWithoutModifiers)
{
    struct Case
    {
        const char* name;
        bool showing;
        juce::ModifierKeys held;
        bool starts;
    };

    const Case cases[] = {
        { "plain space while showing", true, juce::ModifierKeys::noModifiers, true },
        { "hidden", false, juce::ModifierKeys::noModifiers, false },
        { "shift", true, juce::ModifierKeys::shiftModifier, false },
        { "control", true, juce::ModifierKeys::ctrlModifier, false },
        { "alt", true, juce::ModifierKeys::altModifier, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RhythmControlsRig rig;
        // Declared after the rig so that it is destroyed first and takes the frame off the desktop
        // while the frame still exists.
        std::optional<Showing> shown;
        if (c.showing)
            shown.emplace (rig.frame);

        rig.pressKey (juce::KeyPress (juce::KeyPress::spaceKey, c.held, 0));
        EXPECT_EQ (rig.frame.isPlaying(), c.starts);
        EXPECT_EQ (rig.takeReceived(),
                   c.starts ? std::vector<std::vector<int>> { { 0xFA } } : std::vector<std::vector<int>> {});

        // Only the case that started can show the other half of the toggle: a second space stops.
        if (c.starts)
        {
            rig.pressKey (juce::KeyPress (juce::KeyPress::spaceKey));
            EXPECT_FALSE (rig.frame.isPlaying());
        }
    }
}

TEST (TovinRhythmFrameControls, SetupButtonWarnsWhileANewerFirmwareIsAvailable)
{
    RhythmControlsRig rig;
    const auto alert = picture (BinaryData::setupalert_png, BinaryData::setupalert_pngSize);
    const auto plain = picture (BinaryData::setup_png, BinaryData::setup_pngSize);
    auto& setup = rig.frame.getSectionButton (Section::setup);

    // Version 1.0 against latest 1.2 gives the alert, 1.2 against 1.2 the plain picture. No
    // messages are pumped in between, so the picture has to change within the setProperty call.
    auto discovery = rig.discovery();
    discovery.setProperty (QVT_Tree_Ids::version, "1.0", nullptr);
    discovery.setProperty (QVT_Tree_Ids::latestVersion, "1.2", nullptr);
    EXPECT_TRUE (setup.getImage() == alert);

    discovery.setProperty (QVT_Tree_Ids::version, "1.2", nullptr);
    EXPECT_TRUE (setup.getImage() == plain);
}

TEST (TovinRhythmFrameControls, SectionButtonsChooseOneSectionAtATime)
{
    RhythmControlsRig rig;
    EXPECT_EQ (rig.frame.getShownSection(), Section::pattern);

    for (const auto section : { Section::kit, Section::anim, Section::live, Section::setup, Section::global })
    {
        // triggerClick only posts the click, so the loop must run before the section changes. The
        // wait's result is not used; the check after it reports a click that had no effect.
        rig.frame.getSectionButton (section).triggerClick();
        pumpMessagesUntil ([&] { return rig.frame.getShownSection() == section; }, 1000);
        EXPECT_EQ (rig.frame.getShownSection(), section);
        for (int other = 0; other < TovinRhythmSection::sectionCount; ++other)
        {
            const auto page = (Section) other;
            // The pattern page stays visible beneath the anim page, while its button is off.
            // Buttons are therefore strictly one at a time, pages are not.
            const bool underAnim = section == Section::anim && page == Section::pattern;
            EXPECT_EQ (rig.frame.getSectionButton (page).getToggleState(), page == section);
            EXPECT_EQ (rig.frame.getPages().get (page).isVisible(), page == section || underAnim)
                << "page " << other << " after button " << (int) section;
        }
    }
}

TEST (TovinRhythmFrameControls, LayoutsPlaceTheTransportAndSectionButtons)
{
    RhythmControlsRig rig;
    using Bounds = juce::Rectangle<int>;

    // 1200 x 700: margin 14, column 107 wide, rows of 672 / 58.
    rig.frame.setSize (1200, 700);
    // A row is 672 / 58, about 11.59 pixels. Play fits two rows down, 14 + 23.2 = 37, and seven
    // rows high, 81; the next button follows at 37 + 81 = 118, and setup ends at 605 + 81 = 686,
    // the bottom margin.
    EXPECT_EQ (rig.frame.getPlayButton().getBounds(), Bounds (14, 37, 107, 81));
    EXPECT_EQ (rig.frame.getSectionButton (Section::global).getBounds(), Bounds (14, 118, 107, 81));
    EXPECT_EQ (rig.frame.getSectionButton (Section::setup).getBounds(), Bounds (14, 605, 107, 81));
    EXPECT_EQ (rig.frame.getSectionButton (Section::kit).getCaptionLabel().getText(), "KIT");
    EXPECT_EQ (rig.frame.getPages().live.getBounds(), Bounds (14, 14, 1172, 672));
    auto full = snapshotOf (rig.frame);

    SmallScreen small;
    rig.frame.setSize (480, 320);
    rig.frame.resized();
    // Small buttons are a quarter of the width, 480 / 4 = 120, so the right column starts at 360;
    // the last one ends at the bottom edge, 295 + 25 = 320. There is no margin, and the page takes
    // the whole frame.
    EXPECT_EQ (rig.frame.getPlayButton().getBounds(), Bounds (0, 0, 120, 25));
    EXPECT_EQ (rig.frame.getSectionButton (Section::pattern).getBounds(), Bounds (360, 0, 120, 25));
    EXPECT_EQ (rig.frame.getSectionButton (Section::setup).getBounds(), Bounds (360, 295, 120, 25));
    EXPECT_EQ (rig.frame.getSectionButton (Section::kit).getCaptionLabel().getText(), "");
    EXPECT_EQ (rig.frame.getPlayButton().getPictureArea().getHeight(),
               rig.frame.getSectionButton (Section::global).getPictureArea().getHeight())
        << "the transport picture as large as the section pictures beside it";
    EXPECT_EQ (rig.frame.getPages().setup.getBounds(), Bounds (0, 0, 480, 320));

    writeContactSheet ("tovin_rhythm_frame", { { "1200 x 700", full }, { "small 480 x 320", snapshotOf (rig.frame) } });
}
