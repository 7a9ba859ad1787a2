// The Wendra and Tovin synthesizer 2.0 frames' layouts: the positions their descriptions give for
// given sizes, the units they publish, the views of the small layout (every one below the header in
// landscape), the Wendra settings' captions at every size, and pictures of every layout and view
// for review.

#include "support/gui/TovinWendraFrameRig.h"

#include "app/tabs/Velto_Tab.h"
#include "pages/settings/TovinSynth2SettingsSection.h"
#include "pages/settings/WendraSettingsSection.h"
#include "support/gui/CaptionsFit.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <optional>
#include <set>
#include <type_traits>

using namespace TovinWendraFrameRig;

namespace
{
// Lays the real frames out at chosen sizes and checks where controls land, which of them show, and
// whether captions stay whole. A test sets a size, clicks a view and runs the layout again before
// it measures, since a click alone need not place everything. Two things are shared beyond the
// frame: the layout helper, a singleton holding the units of the latest layout, and the
// SmallScreen object, which selects the small layout for as long as it lives. The last test
// renders the same views to contact sheets for a person to look at.
struct Expected
{
    Control control;
    juce::Rectangle<int> bounds;
};

// Sizes the frame and compares each listed control's bounds, in the frame's coordinates. An empty
// list is allowed and simply lays the frame out.
template <typename RigType>
void checkBounds (RigType& rig, int width, int height, const std::vector<Expected>& expected)
{
    rig.frame->setSize (width, height);
    // setSize lays out only when the size changes, so the explicit call covers a frame that
    // already has this size.
    rig.frame->resized();
    for (const auto& e : expected)
        EXPECT_EQ (rig.frame->getControl (e.control)->getBounds(), e.bounds)
            << width << " x " << height << ", control " << (int) e.control;
}

// Uses the control without a null test, so pass only controls that the frame has;
// expectEditorBelowHeader makes that test for its mixed list.
juce::Rectangle<int> boundsOf (TovinWendraFrame& frame, Control control)
{
    return frame.getControl (control)->getBounds();
}
} // namespace

TEST (TovinWendraLayout, TheFullLayoutPlacesBothFramesAsDescribed)
{
    // The helper holds the units of whichever frame was laid out last, so they are read straight
    // after a checkBounds call.
    auto* helper = TovinAppLayoutHelper::getInstance();
    {
        WendraRig rig;
        // Inside margins of 8 pixels the frame is a grid of 11 columns and 15 rows: 1424 / 11 =
        // 129.45 and 794 / 15 = 52.93. textSlider1 therefore starts at 8 + 129.45, rounded to 137,
        // and the modulation page at 8 + 13 * 52.93, rounded to 696.
        checkBounds (rig, 1440, 810,
                     {
                         { Control::oscillatorPage, { 8, 61, 388, 265 } },
                         { Control::modulationPage, { 8, 696, 1036, 106 } },
                         { Control::editorView, { 720, 8, 129, 53 } },
                         { Control::textSlider1, { 137, 379, 129, 105 } },
                         { Control::patchMode, { 8, 8, 65, 53 } },
                     });
        EXPECT_FLOAT_EQ (helper->getCornerRadius(), 27.0f);
        EXPECT_FLOAT_EQ (helper->getEdgeWidth(), 1.89f);

        // Half the size halves the margin, 8 to 4, and the units with it: 27 to 13.5 and 1.89 to
        // 0.945.
        checkBounds (rig, 720, 405, { { Control::patchMode, { 4, 4, 32, 26 } } });
        EXPECT_FLOAT_EQ (helper->getCornerRadius(), 13.5f);
        EXPECT_FLOAT_EQ (helper->getEdgeWidth(), 0.945f);
        for (const auto control : { Control::oscillatorPage, Control::filterPage, Control::voicePage })
        {
            // One row at this size is (405 - 2 * 4) / 15 = 26.47 pixels. Each of these pages must
            // span a whole number of rows; the tolerance of 0.05 rows, about 1.3 pixels, allows
            // for rounding to pixels.
            const auto rows = boundsOf (*rig.frame, control).getHeight() / 26.47;
            EXPECT_NEAR (rows, std::round (rows), 0.05) << (int) control;
        }
    }
    {
        TovinSynth2Rig rig;
        // Edges are rounded, not widths, so neighbours meet without a gap: the two patch steppers
        // share one column from 267 to 396, split at 332 into 65 and 64 pixels.
        checkBounds (rig, 1440, 810,
                     {
                         { Control::oscillatorPage, { 8, 61, 388, 423 } },
                         { Control::modulationPage, { 8, 696, 1036, 106 } },
                         { Control::editorView, { 655, 8, 172, 53 } },
                         { Control::patchMinus, { 267, 8, 65, 53 } },
                         { Control::patchPlus, { 332, 8, 64, 53 } },
                     });

        rig.frame->setSize (720, 405);
        rig.frame->resized();
        auto& frame = *rig.frame;
        EXPECT_EQ (boundsOf (frame, Control::save).getHeight(), 26);
        std::vector<int> widths;
        for (const auto control : { Control::editorView, Control::liveView, Control::settingsView, Control::arp,
                                    Control::sustain, Control::program })
            widths.push_back (boundsOf (frame, control).getWidth());
        // Each strip fills its columns exactly, and its last button takes the pixels left over:
        // 259 pixels make 86, 86 and 87, and 194 make 64, 64 and 66.
        EXPECT_EQ (widths, (std::vector<int> { 86, 86, 87, 64, 64, 66 }));

        // The live view lifts the keyboard switches (and their mask) into the page area; leaving it
        // puts them back.
        const auto switchesTop = boundsOf (frame, Control::arp).getY();
        click (frame, Control::liveView);
        EXPECT_TRUE (frame.get<TovinSynth2LiveSection> (Control::livePage).isVisible());
        // Opening the live view must leave animation editing exactly once.
        EXPECT_EQ (frame.get<TovinSynth2LiveSection> (Control::livePage).getAnimationEditExits(), 1);
        // The switches sit 14 half rows below the margin: 14 * 397 / 30 = 185.3, so 4 + 185 = 189.
        EXPECT_EQ (boundsOf (frame, Control::arp).getY(), 4 + juce::roundToInt (14 * 397 / 30.0));
        EXPECT_EQ (boundsOf (frame, Control::mask7).getY(), boundsOf (frame, Control::arp).getY());
        EXPECT_TRUE (frame.getControl (Control::program)->isVisible());
        click (frame, Control::editorView);
        EXPECT_EQ (boundsOf (frame, Control::arp).getY(), switchesTop);
    }
}

TEST (TovinWendraLayout, TheSmallLayoutsPlaceBothFramesAsDescribed)
{
    // Declared before the rigs so that it outlives them and every layout in this test is a small
    // one.
    SmallScreen small;
    {
        WendraRig rig;
        // The small layout has no outer margin. Portrait uses 13 rows: 844 / 13 = 64.9, so the
        // page starts at 5 rows, 325, and ends at 11 rows, 714, which makes it 389 high.
        checkBounds (rig, 390, 844,
                     { { Control::oscillatorPage, { 0, 325, 390, 389 } }, { Control::patchMode, { 0, 0, 98, 65 } } });
        // The same 13 rows at another size: 700 / 13 = 53.8, so the second row starts at 54.
        checkBounds (rig, 400, 700,
                     { { Control::save, { 300, 0, 100, 54 } }, { Control::patchPlus, { 330, 54, 70, 54 } } });
        // A square frame takes the landscape layout.
        checkBounds (rig, 500, 500, { { Control::volume, { 312, 0, 188, 71 } } });
    }
    {
        TovinSynth2Rig rig;
        checkBounds (rig, 400, 700,
                     { { Control::oscillatorPage, { 0, 269, 400, 323 } },
                       { Control::save, { 266, 0, 134, 54 } },
                       { Control::patchPlus, { 330, 54, 70, 54 } } });
        // Landscape divides the height into 7 rows: 400 / 7 = 57.1.
        checkBounds (rig, 700, 400,
                     { { Control::patchNameButton, { 88, 0, 174, 57 } }, { Control::program, { 580, 57, 120, 57 } } });
    }
}

namespace
{
/** A caption's ink: white on the grey of a button that is off, near black on the accent of one
    that is on. */
bool isCaptionInk (juce::Colour pixel)
{
    // The low saturation keeps a bright accent colour from counting as white.
    const auto white = pixel.getBrightness() > 0.9f && pixel.getSaturation() < 0.1f;
    // The half-blended pixels at a letter's edge fall between the two limits and do not count as
    // ink.
    const auto nearBlack = pixel.getBrightness() < 0.13f;
    return white || nearBlack;
}
} // namespace

TEST (TovinWendraLayout, TheSmallTopStripsCaptionsStayInsideTheirRoundedEnds)
{
    SmallScreen small;
    WendraRig rig;
    auto& frame = *rig.frame;
    auto* helper = TovinAppLayoutHelper::getInstance();

    for (const auto& [width, height] : { std::pair { 390, 844 }, std::pair { 400, 700 } })
    {
        frame.setSize (width, height);
        frame.resized();
        // Read after the layout, because the edge width and the corner radius both change with the
        // frame's size.
        const auto inset = (float) juce::roundToInt (2.0f * helper->getEdgeWidth());
        // The corner shrinks by the same two edge widths as the rectangle, so the opening stays
        // concentric with the mask; the lower limit of 0 prevents a negative radius.
        const auto corner = juce::jmax (0.0f, helper->getCornerRadius() - 2.0f * helper->getEdgeWidth());

        // Pairs each mask with the buttons lying under it. A button added to a strip has to be
        // added here to be checked.
        const std::pair<Control, std::vector<Control>> strips[] = {
            { Control::mask3, { Control::patchMode, Control::sequenceMode } },
            { Control::mask4, { Control::init, Control::rand, Control::save } },
        };
        for (const auto& [mask, buttons] : strips)
        {
            // What the mask leaves open, in the frame's coordinates.
            juce::Path open;
            open.addRoundedRectangle (boundsOf (frame, mask).toFloat().reduced (inset), corner);

            for (const auto control : buttons)
            {
                auto& button = *frame.getControl (control);
                // The button is drawn by itself, without the mask over it, so ink that the mask
                // would hide is still found.
                const auto picture = snapshotOf (button);
                int inkPixels = 0;
                for (int y = 0; y < picture.getHeight(); ++y)
                    for (int x = 0; x < picture.getWidth(); ++x)
                        if (isCaptionInk (picture.getPixelAt (x, y)))
                        {
                            ++inkPixels;
                            // The picture's coordinates are the button's own, so its position is
                            // added to reach the frame's. The half pixel tests the pixel's centre,
                            // and the sum relies on one picture pixel per layout pixel.
                            const auto centre = button.getPosition().toFloat() +
                                                juce::Point<float> ((float) x + 0.5f, (float) y + 0.5f);
                            EXPECT_TRUE (open.contains (centre))
                                << width << " x " << height << ", control " << (int) control << ": caption at " << x
                                << ", " << y << " lies under the rounded end";
                        }
                // Without this the test would pass when no caption was recognised at all, since
                // the loops would then have nothing to check.
                EXPECT_GT (inkPixels, 0) << (int) control;
            }
        }
    }
}

TEST (TovinWendraLayout, TheSynth2ModulationModesHaveAPlaceAndSwitchTheModulationPage)
{
    TovinSynth2Rig rig;
    auto& frame = *rig.frame;
    auto& modulation = frame.get<TovinSynth2ModSection> (Control::modulationPage);

    // Columns 8 to 11, two rows above the badge, as high as the frame's other button strips.
    checkBounds (rig, 1440, 810,
                 { { Control::assign, { 1044, 696, 129, 53 } },
                   { Control::mute, { 1173, 696, 129, 53 } },
                   { Control::depths, { 1302, 696, 130, 53 } } });
    EXPECT_EQ (boundsOf (frame, Control::assign).getHeight(), boundsOf (frame, Control::editorView).getHeight());
    for (const auto control : { Control::assign, Control::mute, Control::depths })
        EXPECT_TRUE (frame.getControl (control)->isVisible()) << (int) control;

    // The three buttons choose one mode: MUTE and DEPTHS each switch on their own view, and ASSIGN
    // ends both.
    click (frame, Control::mute);
    EXPECT_TRUE (modulation.isMuteMode());
    EXPECT_FALSE (modulation.isDepthView());
    click (frame, Control::depths);
    EXPECT_TRUE (modulation.isDepthView());
    click (frame, Control::assign);
    EXPECT_FALSE (modulation.isDepthView());
    EXPECT_FALSE (modulation.isMuteMode());

    // The rig already stands in the full layout, so the change of screen shows only once the frame
    // is laid out again.
    SmallScreen small;
    // Called for its layout alone; the list of expectations is empty.
    checkBounds (rig, 400, 700, {});
    // In the small layout this selector swaps the modulation page in for the oscillator page, and
    // the mode buttons come with it.
    click (frame, Control::selector7);
    EXPECT_TRUE (modulation.isVisible());
    EXPECT_FALSE (frame.getControl (Control::oscillatorPage)->isVisible());
    // The modes head the page, right above its dials.
    EXPECT_EQ (boundsOf (frame, Control::mute), juce::Rectangle<int> (133, 269, 133, 54));
    EXPECT_TRUE (frame.getControl (Control::mute)->isVisible());
    // 269 + 54 = 323: the page begins exactly where the mode buttons end.
    EXPECT_EQ (boundsOf (frame, Control::modulationPage).getY(), 323);
}

TEST (TovinWendraLayout, TheSmallLayoutShowsOnePageAtATimeAndTheLiveViewTurnsTheScreen)
{
    SmallScreen small;
    auto* helper = TovinAppLayoutHelper::getInstance();
    WendraRig rig;
    auto& frame = *rig.frame;
    checkBounds (rig, 390, 844, {});

    // Lists the pages that show, in the order of the enum. The casts rely on the pages being the
    // first pageCount values of Control.
    const auto visiblePages = [&]
    {
        std::vector<Control> shown;
        for (int i = 0; i < TovinWendraRouting::pageCount; ++i)
            if (frame.getControl ((Control) i)->isVisible())
                shown.push_back ((Control) i);
        return shown;
    };
    EXPECT_EQ (visiblePages(), std::vector<Control> { Control::oscillatorPage });
    click (frame, Control::selector6);
    // One selector can open more than one page: both LFO pages share this one, and the delay's
    // sync switch appears with them.
    EXPECT_EQ (visiblePages(), (std::vector<Control> { Control::lfo1Page, Control::lfo2Page }));
    EXPECT_TRUE (frame.getControl (Control::delaySync)->isVisible());
    click (frame, Control::selector1);
    // Companions follow their selector: the arpeggiator slider arrives with this page and the sync
    // switch leaves.
    EXPECT_TRUE (frame.getControl (Control::textSlider1)->isVisible());
    EXPECT_FALSE (frame.getControl (Control::delaySync)->isVisible());

    click (frame, Control::sequencerView);
    // The sequencer view has no page of its own. It is the live page in its animation edit mode,
    // so the mode is what tells the two views apart.
    EXPECT_EQ (visiblePages(), std::vector<Control> { Control::livePage });
    EXPECT_TRUE (frame.get<WendraLiveSection> (Control::livePage).isAnimationEditMode());
    EXPECT_FALSE (frame.getControl (Control::selector0)->isVisible());
    // The live page holds the screen in landscape until the editor view is chosen again.
    EXPECT_EQ (juce::Desktop::getInstance().getOrientationsEnabled(), TovinAppLayoutHelper::landscapeOrientations);

    click (frame, Control::liveView);
    // Going from the sequencer to the live view keeps the page and only ends the edit mode; the
    // lit button has to move as well.
    EXPECT_FALSE (frame.get<WendraLiveSection> (Control::livePage).isAnimationEditMode());
    EXPECT_TRUE (button (frame, Control::liveView).getToggleState());
    EXPECT_FALSE (button (frame, Control::sequencerView).getToggleState());

    click (frame, Control::editorView);
    // The editor comes back with the page chosen last, the one behind selector1, not with the
    // first page.
    EXPECT_EQ (visiblePages(), std::vector<Control> { Control::voicePage });
    // The orientations that the helper allows are in force again once the live page is left.
    EXPECT_EQ (juce::Desktop::getInstance().getOrientationsEnabled(), helper->getAllowedOrientations());

    click (frame, Control::settingsView);
    EXPECT_EQ (visiblePages(), std::vector<Control> { Control::settingsPage });
    EXPECT_FALSE (frame.getControl (Control::arp)->isVisible());

    click (frame, Control::patchNameButton);
    EXPECT_EQ (visiblePages(), std::vector<Control> { Control::presetPage });
    // Patches and sequences share the preset page, so the mode decides which kind it lists and
    // which name and buttons the header shows.
    EXPECT_FALSE (frame.get<WendraPresetSection> (Control::presetPage).isSequenceMode());
    click (frame, Control::sequenceMode);
    EXPECT_TRUE (frame.get<WendraPresetSection> (Control::presetPage).isSequenceMode());
    EXPECT_TRUE (frame.getControl (Control::sequenceName)->isVisible());
    EXPECT_FALSE (frame.getControl (Control::patchName)->isVisible());
    EXPECT_FALSE (frame.getControl (Control::init)->isVisible());
    // CLEAR SEQ shows in sequence mode, where INIT is hidden.
    EXPECT_TRUE (frame.getControl (Control::clearSequence)->isVisible());
}

TEST (TovinWendraLayout, TheSmallLayoutsRoundThePageSelectorsOnlyWhileTheyShow)
{
    // The selectors' frame paints the ground around its rounded ends: over another view it would
    // draw a line across that view's controls.
    SmallScreen small;
    WendraRig rig;
    auto& frame = *rig.frame;
    // Checked both upright and sideways, as the two orientations are laid out differently.
    for (const auto& [width, height] : { std::pair { 390, 844 }, { 844, 390 } })
    {
        frame.setSize (width, height);
        // The editor view stands at both ends of the list, so the mask is also checked when it has
        // to come back.
        for (const auto view : { Control::editorView, Control::liveView, Control::sequencerView, Control::settingsView,
                                 Control::patchNameButton, Control::editorView })
        {
            click (frame, view);
            // Laying out again after the click must not bring the mask back over a view without
            // selectors.
            frame.resized();
            // Compares the two states with each other, so a mask without selectors fails, and so
            // do selectors without their mask.
            EXPECT_EQ (frame.getControl (Control::mask7)->isVisible(),
                       frame.getControl (Control::selector0)->isVisible())
                << width << " x " << height << ", view " << (int) view;
        }
    }
}

TEST (TovinWendraLayout, TheWendraSettingsWriteEveryCaptionWholeInOneSizeAndUncoveredAtEveryWindowSize)
{
    // The smallest full window, the largest, and the small layout's portrait and landscape frames.
    struct Window
    {
        int width, height;
        bool small;
    };
    // The smallest window holds the frame at its readable floor.
    const auto floor = Velto_Tab::readableFloorOf (120);
    // The last field decides whether the window is measured with the small layout.
    const Window windows[] {
        { floor.getWidth(), floor.getHeight(), false }, { 1440, 810, false }, { 390, 844, true }, { 844, 390, true }
    };

    for (const auto& window : windows)
    {
        // Filled before the rig is built and destroyed after it, as locals go in reverse order, so
        // the small layout does not leak into the next window.
        std::optional<SmallScreen> smallScreen;
        if (window.small)
            smallScreen.emplace();
        WendraRig rig;
        auto& frame = *rig.frame;
        frame.setSize (window.width, window.height);
        click (frame, Control::settingsView);
        frame.resized();
        auto& page = frame.get<WendraSettingsSection> (Control::settingsPage);

        // The small layout spreads the settings over three pages, the full one over two.
        for (int sub = 0; sub < (window.small ? 3 : 2); ++sub)
        {
            page.showPage (sub);
            const auto where =
                juce::String (window.width) + " x " + juce::String (window.height) + ", PAGE " + juce::String (sub + 1);
            expectCaptionsFit (page, where);
            // The rows' rounded ends hide none of their buttons' texts.
            LayoutCheck::expectSoundLayout (frame, "Wendra " + where + " settings");

            // Collects the distinct font heights of the captions that show. One entry means that
            // they all share a size, and an empty set, with no caption visible, fails as well.
            std::set<float> heights;
            for (int row = 0; row < (int) page.getTables().rows.size(); ++row)
                if (page.getCaption (row).isVisible())
                    heights.insert (page.getLookAndFeel().getLabelFont (page.getCaption (row)).getHeight());
            EXPECT_EQ (heights.size(), 1u) << where;
            // The lower limit for the type size is asked only of the large full window; the others
            // need one common size but no particular one.
            if (!window.small && window.width >= 1440)
            {
                EXPECT_GE (*heights.begin(), 8.0f) << where;
            }
        }
    }
}

namespace
{
/** Each visible page of the editor view (live page aside), page selector and page companion lies
    whole inside the frame and below its header. */
void expectEditorBelowHeader (TovinWendraFrame& frame, int headerBottom, const juce::String& where)
{
    std::vector<Control> controls;
    // The live page is left out because it belongs to another view, not to the editor.
    for (int i = 0; i < TovinWendraRouting::pageCount; ++i)
        if ((Control) i != Control::livePage)
            controls.push_back ((Control) i);
    // Relies on the nine selectors following one another in the enum, from selector0 on.
    for (int i = 0; i < 9; ++i)
        controls.push_back (TovinWendraFrame::offset (Control::selector0, i));
    for (const auto control :
         { Control::assign, Control::mute, Control::depths, Control::syncLabel, Control::lfo1Sync, Control::lfo2Sync,
           Control::delaySync, Control::textSlider0, Control::textSlider1, Control::textSlider2 })
        controls.push_back (control);

    for (const auto control : controls)
    {
        auto* component = frame.getControl (control);
        // The list serves both models and every view, so a control that this frame lacks or
        // currently hides is skipped, not failed.
        if (component == nullptr || !component->isVisible())
            continue;
        const auto bounds = component->getBounds();
        // An empty rectangle could pass the position checks below, so it is ruled out first.
        EXPECT_FALSE (bounds.isEmpty()) << where << ", control " << (int) control;
        EXPECT_TRUE (frame.getLocalBounds().contains (bounds))
            << where << ", control " << (int) control << " at " << bounds.toString();
        // Touching the header is allowed; a page may start on the very pixel row where the header
        // ends.
        EXPECT_GE (bounds.getY(), headerBottom) << where << ", control " << (int) control;
    }
}
} // namespace

TEST (TovinWendraLayout, TheSmallLandscapeLayoutsShowEveryViewBelowTheHeader)
{
    SmallScreen small;
    // A generic lambda, because the two rigs are different types that offer the same frame calls.
    const auto check = [] (auto& rig, const juce::String& model)
    {
        auto& frame = *rig.frame;
        frame.setSize (844, 390);
        click (frame, Control::editorView);
        frame.resized();
        // The view buttons mark the lower edge of the header. It is measured after the layout and
        // holds for every view below, as the size does not change again.
        const auto headerBottom = boundsOf (frame, Control::editorView).getBottom();

        for (int i = 0; i < 9; ++i)
        {
            click (frame, TovinWendraFrame::offset (Control::selector0, i));
            frame.resized();
            const auto where = model + ", selector " + juce::String (i);
            EXPECT_TRUE (frame.getControl (Control::selector0)->isVisible()) << where;
            expectEditorBelowHeader (frame, headerBottom, where);
        }

        // The modulation slots show beside the selectors, clear of them.
        click (frame, Control::selector7);
        frame.resized();
        auto& modulation = *frame.getControl (Control::modulationPage);
        EXPECT_TRUE (modulation.isVisible()) << model;
        // The selectors form a block on the left here, and selector8 gives its right edge.
        EXPECT_GE (modulation.getX(), boundsOf (frame, Control::selector8).getRight()) << model;
        // Counts only children that are visible, not empty and wholly inside the page, so a slot
        // that is cut off does not help to reach the eight.
        int slots = 0;
        for (auto* child : modulation.getChildren())
            if (child->isVisible() && !child->getBounds().isEmpty() &&
                modulation.getLocalBounds().contains (child->getBounds()))
                ++slots;
        EXPECT_GE (slots, 8) << model;

        for (const auto view : { Control::settingsView, Control::patchNameButton })
        {
            click (frame, view);
            frame.resized();
            // The preset page is opened by the patch name's button, so view and page are different
            // controls.
            const auto page = view == Control::settingsView ? Control::settingsPage : Control::presetPage;
            EXPECT_TRUE (frame.getControl (page)->isVisible()) << model << ", page " << (int) page;
            // With the selectors hidden in these views, the helper skips them and checks the one
            // page that is open.
            expectEditorBelowHeader (frame, headerBottom, model + ", view " + juce::String ((int) view));
            EXPECT_FALSE (frame.getControl (Control::selector0)->isVisible()) << model;
        }
        click (frame, Control::editorView);
    };

    WendraRig wendra;
    check (wendra, "Wendra");
    TovinSynth2Rig synth2;
    check (synth2, "Tovin synthesizer 2.0");
}

TEST (TovinWendraLayout, TheSmallLandscapeSettingsReadOnEveryPhone)
{
    // A phone held sideways leaves the settings a short page: its rows stay tall enough to touch
    // and to read, and a scroll bar shows that more rows follow.
    SmallScreen small;
    TovinSynth2Rig synth2;
    auto& frame = *synth2.frame;
    for (const auto& [width, height] : phoneScreensInLandscape())
    {
        const auto where = "Tovin synth 2.0 small " + juce::String (width) + "x" + juce::String (height) + " settings";
        frame.setSize (width, height);
        click (frame, Control::settingsView);
        frame.resized();
        auto* page = dynamic_cast<TovinSynth2SettingsSection*> (frame.getControl (Control::settingsPage));
        // Stops the test here, since everything after it goes through the pointer.
        ASSERT_NE (page, nullptr);
        // Looks at the scrolled content, not the page itself, so rows below the visible part are
        // measured too.
        for (auto* child : page->getContent().getChildren())
            if (auto* text = dynamic_cast<juce::Label*> (child); text != nullptr && text->isVisible())
            {
                // The limits are 30 pixels for the row and 9 for the type. On a short screen the
                // rows must keep these and scroll instead of shrinking.
                EXPECT_GE (text->getHeight(), 30) << where << ", " << text->getText();
                EXPECT_GE (text->getFont().getHeight(), 9.0f) << where << ", " << text->getText();
            }
        EXPECT_TRUE (page->getViewport().getVerticalScrollBar().isVisible()) << where;
        LayoutCheck::expectSoundLayout (frame, where);
    }
    click (frame, Control::editorView);
}

namespace
{
struct View
{
    const char* name;
    // The control that is clicked to open the view; it can be a view button, a page selector or
    // the patch name.
    Control selector;
};

// Opens each view in turn at one size and returns the captioned pictures in the same order. The
// frame keeps this size afterwards but is put back on the editor view.
template <typename RigType>
ContactSheet picturesOf (RigType& rig, const std::vector<View>& views, int width, int height)
{
    ContactSheet sheet;
    auto& frame = *rig.frame;
    frame.setSize (width, height);
    for (const auto& view : views)
    {
        click (frame, view.selector);
        // The size stays the same between views, so the layout has to be run by hand after each
        // click.
        frame.resized();
        // Each picture is checked as the musician sees it, at its own size.
        const auto family = std::is_same_v<RigType, WendraRig> ? "Wendra " : "Tovin synth 2.0 ";
        const auto size = juce::String (width) + "x" + juce::String (height);
        const auto picture = LayoutCheck::checkedSnapshotOf (frame, family + size + " " + view.name);
        sheet.push_back (
            { view.name + juce::String (" ") + juce::String (width) + " x " + juce::String (height), picture });
    }
    click (frame, Control::editorView);
    return sheet;
}

/** Fills the name labels and a few pages with what an instrument would have sent, the first
    animation row with a rising and falling shape. */
template <typename RigType>
void bringToLife (RigType& rig, const juce::MidiMessage& name)
{
    std::vector<juce::MidiMessage> messages { name, ccMessage (16, 40), ccMessage (37, 90), ccMessage (64, 127),
                                              ccMessage (52, 127) };
    for (int step = 0; step < 16; ++step)
    {
        // Eight rising steps, 0 to 112 in sixteens, then eight falling ones, 127 down to 127 - 12
        // * 7 = 43. Every value stays within the 0 to 127 of a MIDI data byte.
        const auto value = step < 8 ? 16 * step : 127 - 12 * (step - 8);
        // Controllers 99 and 98 select a non-registered parameter, then 38 and 6 carry its data.
        // The order counts: the selection comes first, and here the value goes out before the
        // step.
        for (const auto& [controller, byte] : { std::pair { 99, 0x21 }, { 98, 0 }, { 38, value }, { 6, step } })
            messages.push_back (ccMessage (controller, byte));
    }
    // Everything is delivered in one batch, with the name first.
    rig.fromInstrument (messages);
}
} // namespace

TEST (TovinWendraLayout, PicturesOfEveryLayoutAndView)
{
    const std::vector<View> wendraViews { { "editor", Control::editorView },
                                          { "controller", Control::liveView },
                                          { "sequencer", Control::sequencerView },
                                          { "settings", Control::settingsView },
                                          { "presets", Control::patchNameButton } };
    const std::vector<View> synth2Views { { "editor", Control::editorView },
                                          { "live", Control::liveView },
                                          { "settings", Control::settingsView },
                                          { "presets", Control::patchNameButton } };
    WendraRig wendra;
    TovinSynth2Rig synth2;
    bringToLife (wendra, SimulatedWendraTovinDumps::wendraName (0x03, 2, 5, "Glass Choir"));
    bringToLife (synth2, SimulatedDumps::tovinSynth2PatchName (3, 4, "Night Drive"));

    // The full layout in every window, from the default one down to the smallest and the laptops'
    // between them; the smallest window holds each frame at its readable floor.
    const auto sized = [] (int width, int height, int modelId)
    { return width > 720 ? juce::Rectangle<int> (width, height) : Velto_Tab::readableFloorOf (modelId); };
    // The last pair is only a label for the smallest window: its real size is each model's
    // readable floor, so the two frames can differ there.
    for (const auto& [width, height] : { std::pair { 1440, 810 }, { 1253, 705 }, { 1227, 690 }, { 720, 405 } })
    {
        const auto wendraArea = sized (width, height, 120), synth2Area = sized (width, height, 104);
        // The file name uses the nominal width, so the smallest picture is still called 720
        // whatever the floor is.
        writeContactSheet ("wendra_frame_" + juce::String (width),
                           picturesOf (wendra, wendraViews, wendraArea.getWidth(), wendraArea.getHeight()), 3);
        writeContactSheet ("tovin_synth2_frame_" + juce::String (width),
                           picturesOf (synth2, synth2Views, synth2Area.getWidth(), synth2Area.getHeight()), 2);
    }

    // Both rigs are kept, and from here on their layouts are small ones. The full sheets therefore
    // have to be written before this line.
    SmallScreen small;
    std::vector<View> smallWendra { { "OSC", Control::selector0 },
                                    { "KEYB", Control::selector1 },
                                    { "LFO", Control::selector6 },
                                    { "MOD", Control::selector7 } };
    // Skips the first entry, the plain editor view, because the selectors above already show the
    // editor's pages.
    smallWendra.insert (smallWendra.end(), wendraViews.begin() + 1, wendraViews.end());
    std::vector<View> smallSynth2 { { "OSC", Control::selector0 },
                                    { "KEYB", Control::selector1 },
                                    { "LFO", Control::selector6 },
                                    { "MOD", Control::selector7 } };
    smallSynth2.insert (smallSynth2.end(), synth2Views.begin() + 1, synth2Views.end());
    // The small landscape shows one card at a time: the keyboard's arpeggiator, the LFOs and the
    // effects each get a picture of their own.
    const std::vector<View> cards { { "KEYB", Control::selector1 },
                                    { "LFO", Control::selector6 },
                                    { "FX", Control::selector8 } };
    // Takes the list by value, so the shared list of views stays unchanged.
    const auto withCards = [&cards] (std::vector<View> views)
    {
        // Puts the cards right after the editor view, so the list must have at least one entry.
        views.insert (views.begin() + 1, cards.begin(), cards.end());
        return views;
    };

    writeContactSheet ("wendra_frame_portrait", picturesOf (wendra, smallWendra, 390, 844), 4);
    writeContactSheet ("tovin_synth2_frame_portrait", picturesOf (synth2, smallSynth2, 390, 844), 4);
    writeContactSheet ("wendra_frame_landscape", picturesOf (wendra, withCards (wendraViews), 844, 390), 4);
    writeContactSheet ("tovin_synth2_frame_landscape", picturesOf (synth2, withCards (synth2Views), 844, 390), 4);
}
