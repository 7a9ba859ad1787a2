// Renders every control in its states into contact sheets (PNG files in the system's temporary
// folder, "vaz_editor_snapshots") for a person to look at, and checks the pixels that matter.

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "editor/controls/ParameterSlider.h"
#include "editor/controls/QVTV2_Text_Editor.h"
#include "editor/controls/QVT_Pad.h"
#include "editor/controls/QVT_Slider.h"
#include "editor/controls/RadioGroup.h"
#include "editor/controls/WendraRoundRectangleMask.h"
#include "editor/controls/ZelkaTextSlider.h"
#include "editor/layout/JoystickSettingsBackground.h"
#include "support/MessagePump.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/Pictures.h"

#include <gtest/gtest.h>

namespace
{
/** A page area in a loud colour, so the mask on top of it shows what it covers. */
struct MaskedPage : juce::Component
{
    // The mask takes a function that supplies the metrics. This one returns a captured copy, so
    // each page keeps its own values whatever the shared layout helper holds.
    explicit MaskedPage (OutlineMetrics metrics)
        : mask ([metrics] { return metrics; })
    {
        addAndMakeVisible (mask);
        // setSize calls resized, which gives the mask its bounds.
        setSize (160, 100);
    }

    void resized() override { mask.setBounds (getLocalBounds()); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff2f8fd0)); }

    WendraRoundRectangleMask mask;
};

// Gives the free paint function a component to paint on, so that it can be captured like the
// controls.
struct Panel : juce::Component
{
    void paint (juce::Graphics& g) override { paintJoystickSettingsBackground (g, *this); }
};
} // namespace

//==============================================================================
TEST (ControlSnapshots, ZelkaTextSliderStates)
{
    // Builds the same slider each time, showing "Square" at value 1, so that the pictures differ
    // only by the state set afterwards.
    const auto make = []
    {
        auto slider = std::make_unique<ZelkaTextSlider>();
        slider->setRange (0.0, 3.0, 1.0);
        slider->getNameLabel().setText ("Wave", juce::dontSendNotification);

        for (const auto* text : { "Saw", "Square", "Triangle", "Noise" })
            slider->setItemText (slider->getItemTexts().size(), text);

        slider->setBounds (0, 0, 120, 48);
        slider->setValueAndText (1.0, juce::dontSendNotification);
        return slider;
    };

    // Row 10 of 48 lies in the upper half, where the value box is.
    const auto enter = [] (ZelkaTextSlider& s) { s.mouseEnter (mouseEventAt (s, { 60.0f, 10.0f })); };

    auto rest = make();
    auto over = make();
    enter (*over);
    auto active = make();
    // The active colours need both steps in this order: first the mouse over the slider, then a
    // change with a synchronous notification.
    enter (*active);
    active->setValue (2.0, juce::sendNotificationSync);
    auto disabled = make();
    // Entered first, so the picture shows a disabled slider that was under the mouse.
    enter (*disabled);
    disabled->setEnabled (false);
    auto valueOnly = make();
    valueOnly->setValueOnly();
    auto custom = make();
    custom->setBoxColour (juce::Colour (0xff7a2a2a));
    custom->setValueTextColour (juce::Colours::yellow);
    custom->setBoxWidthProportion (0.6f);

    ContactSheet sheet;

    // The pixel checks below find their pictures by position: 0 is at rest, 2 is active and 5 is
    // the custom one. A new entry in between shifts these indices.
    for (const auto& [caption, slider] :
         { std::pair { "rest", rest.get() }, std::pair { "over", over.get() }, std::pair { "active", active.get() },
           std::pair { "disabled", disabled.get() }, std::pair { "value only", valueOnly.get() },
           std::pair { "custom 0.6", custom.get() } })
        sheet.emplace_back (caption, snapshotOf (*slider));

    // The box fills the value half with its 2-pixel inset; the name half stays clear.
    const auto& restImage = sheet[0].second;
    EXPECT_TRUE (coloursClose (restImage.getPixelAt (10, 10), AppColourIds::defaultColour (AppColourIds::boxColourId)));
    EXPECT_EQ (restImage.getPixelAt (1, 10).getAlpha(), 0);
    EXPECT_TRUE (coloursClose (sheet[2].second.getPixelAt (10, 10),
                               AppColourIds::defaultColour (AppColourIds::boxActiveColourId)));
    // 60 % of 120 pixels is 72, so 48 stay free, and x 20 lies in the free part on the left.
    EXPECT_EQ (sheet[5].second.getPixelAt (20, 10).getAlpha(), 0); // outside the 60 % box

    // A failed EXPECT does not end the test, so the sheet is still written when a pixel check
    // above fails, and the picture can help to find out why.
    Pictures::expectWritten (writeContactSheet ("ZelkaTextSlider", sheet));
}

TEST (ControlSnapshots, ParameterSliderValues)
{
    ContactSheet sheet;

    // Both ends of the slider's default range of 0 to 127, and a value near its middle.
    for (auto value : { 0.0, 64.0, 127.0 })
    {
        ParameterSlider slider ("Gate");
        // Set before the value, because the change notification uses it to build the label text.
        slider.textFromValueFunction = [] (double v) { return juce::String ((int) v) + "%"; };
        slider.setBounds (0, 0, 80, 80);
        slider.setValue (value, juce::sendNotificationSync);
        sheet.emplace_back (juce::String (value), snapshotOf (slider));
    }

    Pictures::expectWritten (writeContactSheet ("ParameterSlider", sheet));
}

TEST (ControlSnapshots, RadioGroupLayouts)
{
    ContactSheet sheet;

    // The sizes choose the layout: 240 x 30 is wider than tall and gives a row, 80 x 120 gives a
    // column.
    for (const auto& [caption, size, allEdges] : { std::tuple { "row", juce::Point<int> (240, 30), false },
                                                   std::tuple { "column", juce::Point<int> (80, 120), false },
                                                   std::tuple { "all edges", juce::Point<int> (240, 30), true } })
    {
        // Declared before the group, so the buttons are destroyed after it.
        juce::OwnedArray<juce::TextButton> buttons;
        RadioGroup group;
        group.setAllEdgesConnected (allEdges);

        for (const auto* text : { "Up", "Down", "Both", "Rnd" })
            group.addButton (buttons.add (new juce::TextButton (text)));

        group.setSelectedIndex (1, juce::dontSendNotification);
        // The size comes last, so the layout runs with all buttons and the edge setting in place.
        group.setSize (size.x, size.y);
        sheet.emplace_back (caption, snapshotOf (group));
    }

    Pictures::expectWritten (writeContactSheet ("RadioGroup", sheet));
}

TEST (ControlSnapshots, PadPositions)
{
    ContactSheet sheet;

    // y counts from the bottom, so "start" puts the dot in the top left corner.
    for (const auto& [caption, x, y] : { std::tuple { "start", 0.0f, 1.0f }, std::tuple { "centre", 0.5f, 0.5f },
                                         std::tuple { "0.8 / 0.3", 0.8f, 0.3f } })
    {
        QVT_Pad pad;
        pad.setBounds (0, 0, 100, 100);
        pad.setX (x);
        pad.setY (y);
        sheet.emplace_back (caption, snapshotOf (pad));
    }

    // The dot of "0.8 / 0.3" sits at (80, 69): the position from the top, 0.7 in float, is cut to pixels.
    EXPECT_TRUE (coloursClose (
        sheet[2].second.getPixelAt (80, 69),
        juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::Slider::rotarySliderFillColourId), 40));

    Pictures::expectWritten (writeContactSheet ("QVT_Pad", sheet));
}

TEST (ControlSnapshots, RoundRectangleMask)
{
    const auto background = AppColourIds::defaultColour (AppColourIds::editorBackgroundColourId);
    const auto page = juce::Colour (0xff2f8fd0);

    // The same metrics as the next page, so that the outline is the only difference between the
    // two.
    MaskedPage plain (OutlineMetrics { 2.0f, 16.0f });
    MaskedPage outlined (OutlineMetrics { 2.0f, 16.0f });
    outlined.mask.enableOutline();
    MaskedPage custom (OutlineMetrics { 3.0f, 30.0f });
    custom.mask.setCustomColour (juce::Colours::darkred);
    MaskedPage none (OutlineMetrics {});

    ContactSheet sheet { { "t 2 r 16", snapshotOf (plain) },
                         { "outline", snapshotOf (outlined) },
                         { "custom t 3 r 30", snapshotOf (custom) },
                         { "t 0 r 0", snapshotOf (none) } };

    // With thickness 2 and radius 16 the ring is 4 wide and the inner corner has radius 12,
    // centred at (16, 16). The middle of pixel (5, 5) is about 14.8 from that centre and so
    // outside the curve, while (20, 5) is past the corner's end at 16 and below the ring.
    const auto& image = sheet[0].second;
    EXPECT_TRUE (coloursClose (image.getPixelAt (1, 50), background)); // the 4-pixel ring
    EXPECT_TRUE (coloursClose (image.getPixelAt (5, 5), background));  // the corner cut by the radius 12
    EXPECT_TRUE (coloursClose (image.getPixelAt (80, 50), page));      // the page shows through
    EXPECT_TRUE (coloursClose (image.getPixelAt (20, 5), page));       // past the corner
    // Row 4 is the first inside the ring, where the outline has to change the colour that the
    // plain mask leaves there.
    EXPECT_FALSE (coloursClose (sheet[1].second.getPixelAt (80, 4), image.getPixelAt (80, 4), 8));
    // The custom colour replaces the editor background in the ring.
    EXPECT_TRUE (coloursClose (sheet[2].second.getPixelAt (2, 50), juce::Colours::darkred));

    // Thickness and radius 0: only a frame outside the bounds, clipped away.
    const auto maskOnly = snapshotOf (none.mask);

    for (int y = 0; y < maskOnly.getHeight(); ++y)
        for (int x = 0; x < maskOnly.getWidth(); ++x)
            ASSERT_EQ (maskOnly.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;

    // Clicks pass through the mask to the page.
    plain.setVisible (true);
    // getComponentAt finds visible components only, which is why the page is made visible first.
    // The second point, (1, 1), lies where the mask does paint, and still the page is found.
    EXPECT_EQ (plain.getComponentAt (80, 50), &plain);
    EXPECT_EQ (plain.getComponentAt (1, 1), &plain);

    Pictures::expectWritten (writeContactSheet ("WendraRoundRectangleMask", sheet));
}

TEST (ControlSnapshots, MaskFollowsTheMetricsThatTheFramesPublish)
{
    // The layout helper is shared by the whole process, so values left in it would reach other
    // tests.
    auto* layout = TovinAppLayoutHelper::getInstance();
    WendraRoundRectangleMask mask;
    mask.setBounds (0, 0, 60, 40);

    layout->setEdgeWidth (0.0f);
    layout->setCornerRadius (0.0f);
    EXPECT_EQ (snapshotOf (mask).getPixelAt (1, 20).getAlpha(), 0);

    layout->setEdgeWidth (2.0f);
    layout->setCornerRadius (16.0f);
    // The mask is the same object as before the change, so it has to pick up new metrics after its
    // construction.
    const auto image = snapshotOf (mask);
    // Set back before the checks, so that the metrics are 0 again whatever the checks find. The
    // picture is already taken.
    layout->setEdgeWidth (0.0f);
    layout->setCornerRadius (0.0f);

    EXPECT_TRUE (
        coloursClose (image.getPixelAt (1, 20), AppColourIds::defaultColour (AppColourIds::editorBackgroundColourId)));
    EXPECT_EQ (image.getPixelAt (30, 20).getAlpha(), 0);
}

TEST (ControlSnapshots, MaskRepaintedInPiecesPaintsWhatItPaintsWhole)
{
    // A control below the mask repaints only its own area, and the mask then paints only what lies
    // there: the corners and edges come out the same, the middle untouched.
    WendraRoundRectangleMask mask ([] { return OutlineMetrics { 2.0f, 16.0f }; });
    mask.enableOutline();
    mask.setBounds (0, 0, 90, 60);
    const auto whole = snapshotOf (mask);

    // Starts transparent. The eight areas below cover 90 x 60 without gaps or overlaps; an overlap
    // would blend half-transparent edge pixels twice and make them differ from the whole picture.
    juce::Image pieces (juce::Image::ARGB, 90, 60, true);
    // One piece lies within the rounded rectangle but over a rounded corner.
    for (const auto area : { juce::Rectangle<int> (0, 0, 30, 5), juce::Rectangle<int> (0, 5, 5, 15),
                             juce::Rectangle<int> (5, 5, 25, 15), juce::Rectangle<int> (30, 0, 60, 20),
                             juce::Rectangle<int> (0, 20, 10, 40), juce::Rectangle<int> (10, 20, 70, 20),
                             juce::Rectangle<int> (80, 20, 10, 40), juce::Rectangle<int> (10, 40, 70, 20) })
    {
        // A new context for each piece, because reduceClipRegion only ever narrows the clip: on a
        // shared one, the second area would leave nothing to paint in.
        juce::Graphics g (pieces);
        g.reduceClipRegion (area);
        mask.paintEntireComponent (g, true);
    }

    // The framework's smoothing at a clip's edge may differ by a step.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x)
            ASSERT_TRUE (coloursClose (pieces.getPixelAt (x, y), whole.getPixelAt (x, y))) << x << ", " << y;
    EXPECT_EQ (whole.getPixelAt (45, 30).getAlpha(), 0);
    // Without this check, a mask that paints nothing at all would pass the comparison.
    EXPECT_GT (whole.getPixelAt (1, 1).getAlpha(), 0);
}

TEST (ControlSnapshots, TreeBoundControlsAndPanelBackground)
{
    juce::ValueTree page ("FilterPage");
    juce::ValueTree cutoff ("Cutoff");
    cutoff.setProperty ("Value", 90, nullptr);
    cutoff.setProperty ("Min", 0, nullptr);
    cutoff.setProperty ("Max", 127, nullptr);
    page.appendChild (cutoff, nullptr);

    QVT_Component::Settings sliderSettings;
    sliderSettings.root = page;
    sliderSettings.pathNamesNodesOnly = false;
    sliderSettings.addStandardProperties = false;
    // The path starts below the root: the child node Cutoff, then its property Value. The text
    // editors below have Cutoff itself as root, so their path is just the property.
    sliderSettings.path = "Cutoff/Value";
    QVT_Slider slider (sliderSettings);
    slider.setBounds (0, 0, 200, 30);
    // Lets the slider take the 90 from the tree before its picture is taken. Running into the
    // limit is not reported here.
    pumpMessagesUntil ([&] { return slider.getValue() == 90.0; }, 1000);

    QVTV2_Component::Settings editorSettings;
    editorSettings.root = cutoff;
    editorSettings.pathNamesNodesOnly = false;
    editorSettings.path = "Value";
    editorSettings.directWrite = true;
    QVTV2_Text_Editor enabled (editorSettings);
    enabled.refreshAll();
    enabled.setBounds (0, 0, 120, 30);

    // The only setting that differs from the first editor, so it alone decides whether the editor
    // is enabled.
    editorSettings.directWrite = false; // no Discovery version: not available
    QVTV2_Text_Editor unavailable (editorSettings);
    unavailable.refreshAll();
    unavailable.setBounds (0, 0, 120, 30);

    Panel panel;
    panel.setBounds (0, 0, 90, 60);

    ContactSheet sheet { { "QVT_Slider 90", snapshotOf (slider) },
                         { "text editor", snapshotOf (enabled) },
                         { "unavailable", snapshotOf (unavailable) },
                         { "joystick panel", snapshotOf (panel) } };

    EXPECT_EQ (enabled.getText(), "90");
    EXPECT_FALSE (unavailable.isEnabled());

    const auto& panelImage = sheet[3].second;
    // x 0 is on the frame line and (45, 30) in the middle of the 90 x 60 panel; both have to match
    // exactly, without a tolerance.
    EXPECT_EQ (panelImage.getPixelAt (0, 30), AppColourIds::defaultColour (AppColourIds::frameLineColourId));
    EXPECT_EQ (panelImage.getPixelAt (45, 30), AppColourIds::defaultColour (AppColourIds::boxColourId));

    Pictures::expectWritten (writeContactSheet ("TreeBoundControls", sheet));
}
