// Pictures of the first Tovin synthesizer's frame with its sound pages, in the full and the small
// layouts, landscape and portrait, for a person to look at; every caption on them drawn whole.

#include "app/tabs/Velto_Tab.h"
#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "pages/device/TovinSynthPageCodes.h"
#include "pages/lfo/TovinSynthLfoSection.h"
#include "pages/live/TovinSynthLiveSection.h"
#include "support/gui/CaptionsFit.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinSynthRig.h"

namespace
{
// A window size with the caption its picture gets. Callers that caption the picture themselves
// leave the name empty.
struct Size
{
    const char* name;
    int width, height;
};
/** Each shown knob of the live page draws its dial whole inside its cell, and its value and name
    where the dial's centre glyph is not: the text boxes (the font's line, as wide as the text)
    neither cross the glyph's circle nor each other. */
void expectKnobsShowTheirValuesBesideTheIcon (TovinSynthLiveSection& live, const juce::String& where)
{
    // Works out where the text itself lies, since a label's bounds are usually larger than its
    // text and would report overlaps nobody sees. The box is centred in the label.
    const auto textBox = [] (const juce::Label& label)
    {
        const auto font = label.getLookAndFeel().getLabelFont (const_cast<juce::Label&> (label));
        // Text wider than its label counts only up to the label's width.
        const auto width = juce::jmin ((float) label.getWidth(), font.getStringWidthFloat (label.getText()));
        return juce::Rectangle<float> (width, font.getHeight()).withCentre (label.getBounds().toFloat().getCentre());
    };
    for (int k = 0; k < 8; ++k)
    {
        auto& knob = live.getKnob (k);
        // A view may leave knobs hidden, and these are skipped. When the live page itself is
        // hidden every knob is skipped and nothing gets checked, so callers must open the page
        // first.
        if (!knob.isVisible() || !live.isVisible())
            continue;
        const auto what = where + ", knob " + juce::String (k + 1) + " \"" + knob.getNameLabel().getText() + "\"";
        // The knob's own coordinates, starting at 0, 0, in which the dial, the glyph and the
        // labels are compared as well.
        const auto cell = knob.getLocalBounds().toFloat();
        EXPECT_TRUE (cell.contains (knob.getDialArea()))
            << what << ": dial " << knob.getDialArea().toString() << " in " << cell.toString();
        const auto value = textBox (knob.getValueLabel()), name = textBox (knob.getNameLabel());
        EXPECT_FALSE (value.intersects (knob.getGlyphArea())) << what << ": value at " << value.toString();
        EXPECT_FALSE (name.intersects (knob.getGlyphArea())) << what << ": name at " << name.toString();
        EXPECT_FALSE (value.intersects (name)) << what;
        EXPECT_TRUE (cell.contains (value)) << what << ": value at " << value.toString();
    }
}
} // namespace

// The frame is built once for each test and then resized for each picture, so what a test has
// clicked or received stays visible from one size to the next.
struct TovinSynthPictures : testing::Test, TovinSynthRig
{
    juce::Image pictureAt (Size size)
    {
        frame.setSize (size.width, size.height);
        // JUCE lays a component out again only when its size changes. The explicit call covers a
        // repeated size, such as 720 x 405 taken once more after a small screen has come into
        // force.
        frame.resized();
        return snapshotOf (frame);
    }
};

TEST_F (TovinSynthPictures, FullLayoutShowsEverySoundPage)
{
    // An edited patch, so the controls show more than their starting values.
    const int values[] = { 30, 80, 64, 20, 100, 60,  70, 90,  40, 20, 50, 60, 50, 90, 70,  60,
                           30, 10, 70, 60, 40,  127, 40, 100, 60, 20, 66, 0,  0,  40, 110, 0 };
    // Each value goes to the controller at the same place in the patch table, so the 32 values
    // have to stay in the table's order.
    for (int i = 0; i < 32; ++i)
        frame.receiveMidi (juce::MidiMessage::controllerEvent (
                               1, QVT_Tovin_Synth_Patch_Table::patchControllers[(size_t) i], values[i]),
                           3);

    ContactSheet sheet;
    for (const auto size : { Size { "full landscape 1100 x 660", 1100, 660 },
                             Size { "full portrait 660 x 1100", 660, 1100 }, Size { "full 1920 x 1080", 1920, 1080 } })
    {
        // Called for the resizing alone; the picture that is kept comes from the layout check
        // below.
        pictureAt (size);
        const auto picture = LayoutCheck::checkedSnapshotOf (frame, "Tovin synth " + juce::String (size.width) + "x" +
                                                                        juce::String (size.height) + " " + size.name);
        EXPECT_TRUE (picture.isValid());
        sheet.push_back ({ size.name, picture });
    }
    writeContactSheet ("tovin_synth_full", sheet, 2);
}

TEST_F (TovinSynthPictures, SmallLayoutShowsOnePageAtATime)
{
    // Has to exist before the first picture, because the frame chooses its layout when it is laid
    // out.
    const SmallScreen small;
    for (const auto size : { Size { "landscape", 720, 405 }, Size { "portrait", 405, 720 } })
    {
        ContactSheet sheet;
        for (int button : { 0, 1, 2, 3, 4, 5, 6 })
        {
            frame.getPageButton (button).triggerClick();
            // JUCE's triggerClick only posts the click. Without handling the waiting messages
            // here, the picture would still show the previous page.
            pumpPendingMessages();
            sheet.push_back (
                { juce::String (size.name) + " " + frame.getPageButton (button).getButtonText(), pictureAt (size) });
        }
        writeContactSheet (juce::String ("tovin_synth_small_") + size.name, sheet, 4);
    }
}

TEST_F (TovinSynthPictures, TheLiveAndSetupButtonsOpenTheirPagesOverTheFrame)
{
    // The installed version is lower than the latest one, which is the state the first picture,
    // with its newer firmware, is meant to show.
    discovery().setProperty ("Version", "1.1", nullptr);
    discovery().setProperty ("LatestVersion", "1.3", nullptr);
    // The call adds the F0 and F7 around these bytes itself, and the 6 must match their number.
    // The temporary vector lives until the end of the whole statement, so its data is still valid
    // while the message is made.
    frame.receiveMidi (
        juce::MidiMessage::createSysExMessage (std::vector<juce::uint8> { 0x00, 0x51, 0x56, 100, 0x0A, 7 }.data(), 6),
        6);

    ContactSheet sheet;
    sheet.push_back ({ "newer firmware", pictureAt ({ "", 1100, 660 }) });
    frame.getLiveButton().triggerClick();
    pumpPendingMessages();
    sheet.push_back ({ "live page", pictureAt ({ "", 1100, 660 }) });
    // The live page lies over the frame, so it is closed before the setup page opens; otherwise
    // both would be open for the last picture.
    frame.closeLivePage();
    frame.getSetupButton().triggerClick();
    pumpPendingMessages();
    sheet.push_back ({ "setup page", pictureAt ({ "", 1100, 660 }) });
    writeContactSheet ("tovin_synth_live_setup", sheet, 3);
}

TEST_F (TovinSynthPictures, EveryPageDrawsItsCaptionsWholeInBothLayouts)
{
    // The controls size their captions to their cells; the look draws them at that size.
    const auto showEach = [this] (Size size, const juce::String& sheetName)
    {
        // Each size gets a sheet of its own, with the seven sound pages first, then the live and
        // the setup page.
        ContactSheet sheet;
        const auto take = [&] (const juce::String& page)
        {
            // Taken first because it also sizes and lays out the frame; the caption check would
            // otherwise measure the layout of the size before.
            const auto picture = pictureAt (size);
            const auto where = juce::String (size.name) + " " + page;
            expectCaptionsFit (frame, where);
            sheet.push_back ({ where, picture });
        };
        for (int button : { 0, 1, 2, 3, 4, 5, 6 })
        {
            frame.getPageButton (button).triggerClick();
            pumpPendingMessages();
            take (frame.getPageButton (button).getButtonText());
        }
        frame.getLiveButton().triggerClick();
        pumpPendingMessages();
        take ("LIVE");
        // Goes through both views while the live page is still open. After closeLivePage the knob
        // check would skip every knob and pass without testing anything.
        for (int view : { 0, 1 })
        {
            clickOn (frame.getLivePage().getViewButton (view));
            expectKnobsShowTheirValuesBesideTheIcon (frame.getLivePage(), juce::String (size.name) + " LIVE view " +
                                                                              juce::String (view + 1));
        }
        frame.closeLivePage();
        frame.getSetupButton().triggerClick();
        pumpPendingMessages();
        take ("SETUP");
        // The second click on the setup button closes its page, and the first page is chosen
        // again, so the next size starts from the same state as this one.
        frame.getSetupButton().triggerClick();
        frame.getPageButton (0).triggerClick();
        pumpPendingMessages();
        writeContactSheet (sheetName, sheet, 3);
    };

    showEach ({ "full", 1100, 660 }, "tovin_synth_captions_full");
    // The smallest window holds the frame at its readable floor.
    const auto floor = Velto_Tab::readableFloorOf (100);
    // The second entry is captioned 720 x 405 but laid out at the floor's width and height, which
    // is the size the frame really gets in a window that small.
    for (const auto& [size, sheetName] :
         { std::pair { Size { "1440 x 810", 1440, 810 }, "tovin_synth_captions_1440" },
           { Size { "720 x 405", floor.getWidth(), floor.getHeight() }, "tovin_synth_captions_720" } })
        showEach (size, sheetName);
    showEach ({ "full portrait", 660, 1100 }, "tovin_synth_captions_full_portrait");
    // Created only after the full sizes are done, since it would put those into the small layout
    // too. It stays in force for both calls below.
    const SmallScreen small;
    showEach ({ "small landscape", 720, 405 }, "tovin_synth_captions_small_landscape");
    showEach ({ "small portrait", 405, 720 }, "tovin_synth_captions_small_portrait");
}

// Captions grow with the window's shorter side, measured against the 660 of the designed size. At
// 1920 x 1080 the 14 becomes 14 * 1080 / 660, about 22.9, and at 1440 x 810 about 17.2.
TEST_F (TovinSynthPictures, ButtonCaptionsFollowTheWindow)
{
    // The LFO's first destination button, a cell large enough at every size for its caption to
    // reach the look's greatest height.
    const auto destinationFont = [this] (int width, int height)
    {
        // Only the new layout is wanted here; the picture is dropped.
        pictureAt ({ "", width, height });
        auto& button = frame.getLfoPage().getDestinationButton (0);
        // Asks the look for the font it would draw with, because the height depends on the
        // button's height and not on a stored value.
        return button.getLookAndFeel().getTextButtonFont (button, button.getHeight()).getHeight();
    };

    const auto designed = destinationFont (1100, 660);
    EXPECT_NEAR (designed, 14.0f, 0.01f);
    EXPECT_NEAR (destinationFont (1920, 1080), designed * 1080.0f / 660.0f, 0.01f);
    EXPECT_NEAR (destinationFont (1440, 810), designed * 810.0f / 660.0f, 0.01f);
    EXPECT_NEAR (destinationFont (660, 1100), designed, 0.01f) << "portrait: the shorter side is the designed one";
    // The same 720 x 405 is measured twice. In the full layout the caption shrinks to about 8.6,
    // and with the small screen in force below it keeps the designed 14, so the order of these two
    // checks matters.
    EXPECT_NEAR (destinationFont (720, 405), designed * 405.0f / 660.0f, 0.01f) << "a smaller window: smaller";
    const SmallScreen small;
    EXPECT_NEAR (destinationFont (720, 405), designed, 0.01f) << "a small screen's real pixels: never smaller";
}

// Builds its own rig instead of using the fixture, because the rig needs an argument here.
TEST (TovinSynthPresetPictures, APresetOfTheInstrumentAtTheSizesAMusicianUses)
{
    // The instrument's preset 5, chosen in the TOVIN list: its dump and name fill the pages.
    TovinSynthRig rig (true);
    auto& frame = rig.frame;
    auto& presets = frame.getPresetPage();
    // Opens the list first, as a musician would; the row is then chosen in the open list.
    clickOn (presets.getPresetButton());
    clickOn (presets.getTovinList().getRowButton (5));
    // The value preset 5 holds for CC 18, the oscillator mix, found through the table that gives
    // each controller its place in the patch.
    const auto mix =
        SimulatedTovinSynthPresets::valuesOf (5)[(size_t) QVT_Tovin_Synth_Patch_Table::indexOfController (18)];
    // Waits for the name and for a value from the dump, since either one alone would not show that
    // the other has arrived. If the time runs out the test stops here, before any picture of a
    // half-filled page.
    ASSERT_TRUE (pumpMessagesUntil (
        [&]
        { return presets.getPresetName() == "PRESET 05" && frame.getOscillatorPage().getMixBox().getValue() == mix; }));
    // A second click on the same button closes the list, which would otherwise cover the pages.
    clickOn (presets.getPresetButton());
    // The widest texts of the LFO rate's and the spread's boxes: "RT*1.5" and "MAJ 7TH".
    rig.fromInstrument (TovinSynthPageCodes::Cc::lfoRate, 100);
    rig.fromInstrument (TovinSynthPageCodes::Cc::spread, 90);

    ContactSheet sheet;
    const auto floor = Velto_Tab::readableFloorOf (100);
    for (const auto size : { Size { "720x405", floor.getWidth(), floor.getHeight() }, Size { "1440x810", 1440, 810 } })
    {
        frame.setSize (size.width, size.height);
        const auto take = [&] (const juce::String& page)
        {
            // Handles the click posted just before each call, so the page is open by the time the
            // picture is taken.
            pumpPendingMessages();
            const auto where = juce::String ("Tovin synth ") + size.name + " " + page;
            sheet.push_back ({ where, LayoutCheck::checkedSnapshotOf (frame, where) });
            // Each picture is also written on its own, next to the sheet that shows them all
            // together.
            Pictures::writeForReview (sheet.back().second, "tovin_synth_preset", juce::String (size.name) + " " + page);
        };
        take ("PRESET 05");
        frame.getLiveButton().triggerClick();
        take ("LIVE");
        frame.closeLivePage();
        frame.getSetupButton().triggerClick();
        take ("SETUP");
        // Closed without a click, whose flash would still show on the next picture.
        frame.getSetupButton().setToggleState (false, juce::sendNotificationSync);
    }
    writeContactSheet ("tovin_synth_preset", sheet, 3);
}

TEST (TovinSynthPresetPictures, TheKeyboardsKeyNamesReadInEveryStroke)
{
    // The octave names on the white keys are the keyboard strip's only orientation: each letter
    // reads at the contrast of text in most of its pixels, not only in its strongest few.
    const auto expectKeyNamesRead = [] (TovinSynthRig& rig, const juce::String& where)
    {
        // The key names are on the live page's keyboard, so the page has to be open before
        // anything is measured.
        rig.frame.getLiveButton().triggerClick();
        pumpPendingMessages();
        auto& live = rig.frame.getLivePage();
        const auto picture = snapshotOf (rig.frame);
        Pictures::writeForReview (picture, "tovin_synth_keys", where);
        const auto contrasts = LayoutCheck::strokeContrastsOf (rig.frame, live.getKeyboard());
        // Guards the next line, which reads through min_element and has nothing to read if the
        // list is empty. A failed ASSERT returns only from this lambda, so the test goes on with
        // the next size.
        ASSERT_FALSE (contrasts.empty()) << where << ": no key name shown";
        // The weakest letter decides: contrasts of 7, 5 and 4.2 would fail because of the 4.2,
        // however good the others are.
        const auto lowest = *std::min_element (contrasts.begin(), contrasts.end());
        EXPECT_GE (lowest, 4.5) << where << ": a key name's letter at " << lowest << ":1";
        rig.frame.closeLivePage();
    };

    const auto floor = Velto_Tab::readableFloorOf (100);
    for (const auto size : { Size { "720x405", floor.getWidth(), floor.getHeight() }, Size { "1440x810", 1440, 810 } })
    {
        // A new rig for each size, so no open page or earlier layout carries over.
        TovinSynthRig rig (true);
        rig.frame.setSize (size.width, size.height);
        expectKeyNamesRead (rig, size.name);
    }
    // Comes before the last rig, so that this frame is built as well as laid out on the small
    // screen, at its real 720 x 405 and not at the readable floor.
    const SmallScreen small;
    TovinSynthRig rig (true);
    rig.frame.setSize (720, 405);
    expectKeyNamesRead (rig, "small 720x405");
}
