// The first Tovin synthesizer's look and the rhythm machine's look: their colour tables, button
// colour rules, fonts, stated geometry and drawing, asserted through a recording context.

#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/TovinLookAndFeel.h"
#include "editor/lookandfeel/TovinRhythmLookAndFeel.h"
#include "tests/editor/lookandfeel/RecordingContext.h"

#include <gtest/gtest.h>

namespace
{
using Kind = RecordingContext::Kind;
using juce::Colour;
using namespace AppColourIds;

struct ColourCase
{
    int colourId;
    juce::uint32 expected;
};

void expectColours (juce::LookAndFeel& laf, std::initializer_list<ColourCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ (laf.findColour (c.colourId).getARGB(), c.expected)
            << "colour id 0x" << juce::String::toHexString (c.colourId);
}

template <typename Child>
Child* findChild (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* found = dynamic_cast<Child*> (child))
            return found;
    return nullptr;
}

/** Notes the height of the font every glyph is drawn with. */
struct FontRecordingContext : RecordingContext
{
    using RecordingContext::RecordingContext;

    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override
    {
        glyphHeights.push_back (getFont().getHeight());
        RecordingContext::drawGlyph (glyphNumber, t);
    }

    std::vector<float> glyphHeights;
};

bool drewIn (const RecordingContext& context, Colour colour)
{
    return std::any_of (context.fills.begin(), context.fills.end(), [&] (const auto& f) { return f.colour == colour; });
}

TEST (TovinLooks, ColourTablesThroughFindColour)
{
    TovinLookAndFeel tovin;
    TovinRhythmLookAndFeel rhythm;

    expectColours (tovin, { { juce::TextButton::buttonColourId, 0xff001c2d },
                            { juce::TextButton::textColourOnId, 0xff001c2d },
                            { juce::ScrollBar::backgroundColourId, 0xddffffff },
                            { juce::ScrollBar::thumbColourId, 0x70005586 },
                            { juce::PopupMenu::highlightedBackgroundColourId, 0xff001c2d },
                            { buttonOnInkColourId, 0xff04283d },
                            { boxActiveColourId, 0xffffffff },
                            { editorBackgroundColourId, 0xff4b5966 } });

    expectColours (rhythm, { { juce::Slider::trackColourId, 0x30f47b20 },
                             { juce::Slider::textBoxOutlineColourId, 0x00000000 },
                             { juce::DirectoryContentsDisplayComponent::highlightColourId, 0xfff47b20 },
                             { juce::Label::backgroundColourId, 0xff000000 },
                             { juce::TextEditor::highlightedTextColourId, 0xfff0f0f0 },
                             { boxActiveColourId, 0xfff47b20 },
                             { editorBackgroundColourId, 0xffffffff },
                             { juce::ScrollBar::backgroundColourId, 0x00000000 },
                             { juce::AlertWindow::backgroundColourId, 0xff000000 } });

    // What a table leaves out keeps the framework look's colour; neither sets the slot colours.
    juce::LookAndFeel_V4 plain;
    EXPECT_EQ (tovin.findColour (juce::Slider::rotarySliderFillColourId),
               plain.findColour (juce::Slider::rotarySliderFillColourId));
    EXPECT_EQ (tovin.findColour (juce::ComboBox::outlineColourId), plain.findColour (juce::ComboBox::outlineColourId));
    EXPECT_FALSE (tovin.isColourSpecified (extraTextColourId));
    EXPECT_FALSE (rhythm.isColourSpecified (noteSlot1ColourId));
}

struct ButtonCase
{
    juce::uint32 given;
    bool toggledOn, over, down;
    juce::uint32 expected;
};

template <typename Look>
void expectButtonRules (std::initializer_list<ButtonCase> cases)
{
    Look laf;
    for (const auto& c : cases)
    {
        juce::TextButton button;
        button.setToggleState (c.toggledOn, juce::dontSendNotification);
        EXPECT_EQ (laf.buttonFillColour (button, Colour (c.given), c.over, c.down).getARGB(), c.expected)
            << juce::String::toHexString (c.given) << " on " << c.toggledOn << " over " << c.over << " down " << c.down;
    }
}

TEST (TovinLooks, ButtonColourRules)
{
    expectButtonRules<TovinLookAndFeel> ({ { 0xff001c2d, false, false, false, 0xff001c2d },
                                           { 0xff001c2d, false, true, false, 0xff04283d },
                                           { 0xff001c2d, false, false, true, 0xff04283d },
                                           { 0xff04283d, false, true, false, 0xff001c2d },
                                           { 0xffffffff, false, false, true, 0xff001c2d },
                                           { 0xff001c2d, true, true, true, 0xff001c2d } });

    expectButtonRules<TovinRhythmLookAndFeel> ({ { 0xff1a1a1a, false, false, false, 0xff1a1a1a },
                                                 { 0xff1a1a1a, false, true, false, 0xff2a2a2a },
                                                 { 0xff1a1a1a, false, true, true, 0xff000000 },
                                                 { 0xff404040, false, true, false, 0xff1a1a1a },
                                                 { 0xff404040, false, false, true, 0xff2a2a2a },
                                                 { 0xfff47b20, false, true, true, 0xfff47b20 },
                                                 { 0x00000000, false, true, true, 0x00000000 },
                                                 { 0xff1a1a1a, true, true, true, 0xff1a1a1a } });
}

TEST (TovinLooks, ButtonsAreFramedSquaresInEachLooksFrameColour)
{
    TovinLookAndFeel tovin;
    TovinRhythmLookAndFeel rhythm;
    rhythm.setColour (frameLineColourId, Colour (0xff00ff00));

    const struct
    {
        juce::LookAndFeel* laf;
        Colour frame;
    } cases[] = { { &tovin, Colour (0xff005586) }, { &rhythm, Colour (0xff00ff00) } };

    for (const auto& c : cases)
    {
        juce::TextButton button ("Go");
        button.setSize (60, 30);
        RecordingContext context;
        juce::Graphics g (context);
        c.laf->drawButtonBackground (g, button, Colour (0xff123456), false, false);

        const auto fills = context.fillsIn (Colour (0xff123456), Kind::path);
        ASSERT_EQ (fills.size(), 1u);
        EXPECT_EQ (fills.front().bounds, juce::Rectangle<float> (0.5f, 0.5f, 59.0f, 29.0f));
        EXPECT_EQ (context.fillsIn (c.frame, Kind::path).size(), 1u);
    }
}

TEST (TovinLooks, FontsByComponentAndName)
{
    TovinLookAndFeel tovin;
    TovinRhythmLookAndFeel rhythm;
    juce::TextButton button;
    juce::Label label;
    label.setFont (juce::Font (30.0f));
    juce::ComboBox box;

    const struct
    {
        juce::LookAndFeel* laf;
        int buttonHeight;
        float expected;
    } buttonCases[] = { { &tovin, 20, 10.0f }, { &tovin, 40, 14.0f }, { &rhythm, 20, 10.0f }, { &rhythm, 40, 15.0f } };

    for (const auto& c : buttonCases)
    {
        const auto font = c.laf->getTextButtonFont (button, c.buttonHeight);
        EXPECT_EQ (font.getHeight(), c.expected) << c.buttonHeight;
        EXPECT_EQ (font.getTypefaceName(), "TovinFont");
    }

    for (auto* laf : { (juce::LookAndFeel*) &tovin, (juce::LookAndFeel*) &rhythm })
    {
        // A label's own 30-pixel font gives way to the 14-pixel default under the family name.
        EXPECT_EQ (laf->getLabelFont (label).getHeight(), 14.0f);
        EXPECT_EQ (laf->getLabelFont (label).getTypefaceName(), "TovinFont");

        for (auto [height, expected] : { std::pair { 40, 10.0f }, std::pair { 100, 15.0f } })
        {
            box.setSize (100, height);
            const auto font = laf->getComboBoxFont (box);
            EXPECT_EQ (font.getHeight(), expected);
            EXPECT_FLOAT_EQ (font.getHorizontalScale(), 0.9f);
            EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
        }

        // Both keep the framework's 17-pixel menu font.
        EXPECT_EQ (laf->getPopupMenuFont().getHeight(), 17.0f);
        // Every face asked of the look itself is the embedded one.
        EXPECT_EQ (laf->getTypefaceForFont (juce::Font (12.0f))->getName(),
                   laf->getTypefaceForFont (juce::Font ("Other", 20.0f, juce::Font::bold))->getName());
    }
}

TEST (TovinLooks, PopupRowsHaveAnIconColumnOfFourTenthsAndOnlyTheRhythmLookShrinksTheFont)
{
    TovinLookAndFeel tovin;
    TovinRhythmLookAndFeel rhythm;

    const struct
    {
        juce::LookAndFeel* laf;
        int rowHeight;
        float iconColumn, fontHeight;
    } cases[] = { { &tovin, 32, 12.0f, 17.0f }, { &rhythm, 32, 12.0f, 12.0f }, { &rhythm, 20, 7.0f, 7.2f } };

    for (const auto& c : cases)
    {
        FontRecordingContext context (300, 40);
        juce::Graphics g (context);
        c.laf->drawPopupMenuItem (g, { 0, 0, 200, c.rowHeight }, false, true, false, true, false, "Item", "", nullptr,
                                  nullptr);

        // The tick fills the icon column (from x 6) less a fifth of its width on each side.
        const auto ticks = context.fillsIn (Colour (0xffffffff), Kind::path);
        ASSERT_EQ (ticks.size(), 1u);
        EXPECT_GE (ticks.front().bounds.getX(), 6.0f + c.iconColumn / 5.0f - 0.01f);
        EXPECT_LE (ticks.front().bounds.getRight(), 6.0f + c.iconColumn * 0.8f + 0.01f);

        ASSERT_FALSE (context.glyphHeights.empty());
        EXPECT_FLOAT_EQ (context.glyphHeights.front(), c.fontHeight) << c.rowHeight;
    }
}

TEST (TovinLooks, PopupBackgroundsAreOutlinedInTheirFrameColour)
{
    TovinLookAndFeel tovin;
    TovinRhythmLookAndFeel rhythm;
    rhythm.setColour (juce::ComboBox::outlineColourId, Colour (0xff00ff00));

    for (auto [laf, frame] : { std::pair<juce::LookAndFeel*, Colour> { &tovin, Colour (0xff005586) },
                               std::pair<juce::LookAndFeel*, Colour> { &rhythm, Colour (0xff00ff00) } })
    {
        RecordingContext context (100, 100);
        juce::Graphics g (context);
        laf->drawPopupMenuBackground (g, 100, 100);
        EXPECT_EQ (context.fillsIn (frame, Kind::rect).size(), 4u);
    }
}

TEST (TovinLooks, ComboArrowsKeepTheOutlineWhenFocusedAndFadeWhenDisabled)
{
    TovinLookAndFeel tovin;
    TovinRhythmLookAndFeel rhythm;
    const auto arrow = Colour (0xffff00ff), outline = Colour (0xff00ff00);

    const struct
    {
        juce::LookAndFeel* laf;
        juce::Rectangle<float> arrows;
    } cases[] = { { &tovin, { 88.0f, 7.0f, 4.0f, 6.0f } }, { &rhythm, { 86.0f, 5.0f, 8.0f, 10.0f } } };

    for (const auto& c : cases)
        for (auto enabled : { true, false })
        {
            juce::ComboBox box;
            box.setColour (juce::ComboBox::arrowColourId, arrow);
            box.setColour (juce::ComboBox::outlineColourId, outline);
            box.setEnabled (enabled);

            RecordingContext context;
            juce::Graphics g (context);
            c.laf->drawComboBox (g, 100, 20, false, 80, 0, 20, 20, box);

            const auto triangles = context.fillsIn (arrow.withMultipliedAlpha (enabled ? 1.0f : 0.3f), Kind::path);
            ASSERT_EQ (triangles.size(), 1u);
            EXPECT_EQ (triangles.front().bounds, c.arrows);
            EXPECT_EQ (context.fillsIn (outline, Kind::rect).size(), 4u);
        }
}

TEST (TovinLooks, TextEditorsGetTenPixelIndentsAndAFocusAwareOutline)
{
    TovinLookAndFeel laf;
    juce::TextEditor editor;
    editor.setIndents (3, 2);
    editor.setColour (juce::TextEditor::outlineColourId, Colour (0xff00ff00));

    RecordingContext context;
    juce::Graphics g (context);
    laf.drawTextEditorOutline (g, 120, 30, editor);

    EXPECT_EQ (editor.getLeftIndent(), 10);
    EXPECT_EQ (editor.getTopIndent(), 10);
    const auto edges = context.fillsIn (Colour (0xff00ff00), Kind::rect);
    ASSERT_EQ (edges.size(), 4u);
    EXPECT_EQ (edges.front().bounds.getHeight(), 1.0f);

    // Disabled: no outline, but the indents are still set.
    editor.setIndents (0, 0);
    editor.setEnabled (false);
    RecordingContext disabled;
    juce::Graphics g2 (disabled);
    laf.drawTextEditorOutline (g2, 120, 30, editor);
    EXPECT_TRUE (disabled.fills.empty());
    EXPECT_EQ (editor.getLeftIndent(), 10);
}

TEST (TovinLooks, KeyboardScrollBarOnlyInTheTovinLook)
{
    TovinLookAndFeel tovin;
    juce::ScrollBar bar (false);
    bar.setLookAndFeel (&tovin);

    const struct
    {
        bool vertical;
        int thumbSize;
        bool over;
        juce::uint8 alpha;
    } cases[] = { { false, 40, false, 0x70 }, { true, 40, true, 0x92 }, { false, 0, false, 0 } };

    for (const auto& c : cases)
    {
        RecordingContext context;
        juce::Graphics g (context);
        tovin.drawScrollbar (g, bar, 0, 0, c.vertical ? 20 : 300, c.vertical ? 300 : 20, c.vertical, 10, c.thumbSize,
                             c.over, false);
        EXPECT_EQ (context.fillsIn (Colour (0x70005586).withAlpha (c.alpha), Kind::path).empty(), c.thumbSize == 0);
        EXPECT_EQ (context.fillsIn (Colour (0xff04283d), Kind::image).size(), 1u);
        EXPECT_EQ (context.fillsIn (Colour (0xddffffff), Kind::rect).size(), 1u);
    }
    EXPECT_EQ (tovin.getMinimumScrollbarThumbSize (bar), 5);
    bar.setLookAndFeel (nullptr);

    TovinRhythmLookAndFeel rhythm;
    bar.setLookAndFeel (&rhythm);
    RecordingContext context;
    juce::Graphics g (context);
    rhythm.drawScrollbar (g, bar, 0, 0, 300, 20, false, 10, 40, false, false);
    EXPECT_TRUE (drewIn (context, Colour (0xff1a1a1a)));
    EXPECT_TRUE (context.fillsIn (Colour (0xff1a1a1a), Kind::image).empty());
    bar.setLookAndFeel (nullptr);
}

struct BarCase
{
    juce::Slider::SliderStyle style;
    const char* id;
    float position;
    juce::Rectangle<float> bar;
};

void expectBars (juce::LookAndFeel& laf, int width, int height, std::initializer_list<BarCase> cases)
{
    const auto track = Colour (0xff00ff00);
    for (const auto& c : cases)
    {
        juce::Slider slider (c.style, juce::Slider::NoTextBox);
        slider.setComponentID (c.id);
        slider.setColour (juce::Slider::trackColourId, track);

        RecordingContext context;
        juce::Graphics g (context);
        laf.drawLinearSlider (g, 0, 0, width, height, c.position, 0, 0, c.style, slider);
        const auto bars = context.fillsIn (track, Kind::rect);
        ASSERT_EQ (bars.size(), c.bar.isEmpty() ? bars.size() : 1u) << c.id << " " << c.position;
        if (!c.bar.isEmpty())
        {
            EXPECT_EQ (bars.front().bounds, c.bar) << c.id << " " << c.position;
        }
        else
        {
            for (const auto& bar : bars)
                EXPECT_TRUE (bar.bounds.isEmpty());
        }
    }
}

TEST (TovinLooks, TovinBarsFillTowardsTheMiddleOnlyWhenCentred)
{
    TovinLookAndFeel laf;
    expectBars (laf, 30, 100,
                { { juce::Slider::LinearBarVertical, "MID", 20.0f, { 0, 20, 30, 30 } },
                  { juce::Slider::LinearBarVertical, "MID", 80.0f, { 0, 50, 30, 30 } },
                  { juce::Slider::LinearBarVertical, "MID", 50.0f, {} },
                  { juce::Slider::LinearBarVertical, "", 20.0f, { 0, 20, 30, 81 } } });
    expectBars (laf, 200, 20,
                { { juce::Slider::LinearBar, "MID", 40.0f, { 40, 0, 60, 20 } },
                  { juce::Slider::LinearBar, "", 40.0f, { 0, 0, 40, 20 } } });

    // The thumb line and, when centred, the middle line: 2-pixel outlines in the thumb colour that
    // cover the 1-pixel lines completely, so each is one filled rectangle.
    juce::Slider slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox);
    slider.setColour (juce::Slider::thumbColourId, Colour (0xffff0000));
    for (auto [id, outlines] : { std::pair { "MID", 2u }, std::pair { "", 1u } })
    {
        slider.setComponentID (id);
        RecordingContext context;
        juce::Graphics g (context);
        laf.drawLinearSlider (g, 0, 0, 30, 100, 20.0f, 0, 0, juce::Slider::LinearBarVertical, slider);
        EXPECT_EQ (context.fillsIn (Colour (0xffff0000), Kind::rect).size(), outlines) << id;
    }
}

TEST (TovinLooks, RhythmBarsFrameInTheOutlineColourAndHaveNoUpdateVariant)
{
    TovinRhythmLookAndFeel laf;
    expectBars (laf, 30, 100,
                { { juce::Slider::LinearBarVertical, "MID", 20.0f, { 0.5f, 20, 29, 30 } },
                  { juce::Slider::LinearBarVertical, "MID", 80.0f, { 0.5f, 50, 29, 30 } },
                  { juce::Slider::LinearBarVertical, "UPD", 20.0f, { 0.5f, 20, 29, 80 } } });

    juce::Slider slider (juce::Slider::LinearBar, juce::Slider::NoTextBox);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, Colour (0xff00ffff));
    for (auto [id, edges] : { std::pair { "MID", 8u }, std::pair { "", 4u } })
    {
        slider.setComponentID (id);
        RecordingContext context;
        juce::Graphics g (context);
        laf.drawLinearSlider (g, 0, 0, 200, 20, 100.0f, 0, 0, juce::Slider::LinearBar, slider);
        EXPECT_EQ (context.fillsIn (Colour (0xff00ffff), Kind::rect).size(), edges) << id;
    }
}

TEST (TovinLooks, RhythmDialArcStartsAtZeroForBipolarRanges)
{
    TovinRhythmLookAndFeel laf;
    const auto fill = Colour (0xff00ff00);

    const struct
    {
        double minimum, maximum;
        bool enabled;
        bool arcLeftOfCentre; // the arc reaches the lower left start angle
        size_t arcs;
    } cases[] = { { -64, 63, true, false, 1 }, { 0, 127, true, true, 1 }, { 0, 127, false, false, 0 } };

    for (const auto& c : cases)
    {
        juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        slider.setRange (c.minimum, c.maximum, 1.0);
        slider.setValue (20.0, juce::dontSendNotification);
        slider.setEnabled (c.enabled);
        slider.setColour (juce::Slider::rotarySliderFillColourId, fill);
        slider.setColour (juce::Slider::thumbColourId, Colour (0xffff0000));

        RecordingContext context;
        juce::Graphics g (context);
        const auto position = (float) slider.valueToProportionOfLength (20.0);
        laf.drawRotarySlider (g, 0, 0, 100, 100, position, -2.4f, 2.4f, slider);

        const auto arcs = context.fillsIn (fill, Kind::path);
        ASSERT_EQ (arcs.size(), c.arcs);
        if (c.arcs > 0)
        {
            EXPECT_EQ (arcs.front().bounds.getX() < 40.0f, c.arcLeftOfCentre) << c.minimum;
        }
        // The thumb shows whether or not the slider is enabled.
        EXPECT_EQ (context.fillsIn (Colour (0xffff0000), Kind::path).size(), 1u);
    }
}

TEST (TovinLooks, RhythmFileBrowserStripsAreASixthHigh)
{
    TovinRhythmLookAndFeel laf;
    juce::FileBrowserComponent browser (juce::FileBrowserComponent::openMode |
                                            juce::FileBrowserComponent::canSelectFiles,
                                        juce::File::getSpecialLocation (juce::File::tempDirectory), nullptr, nullptr);
    browser.setLookAndFeel (&laf);
    browser.setSize (400, 245);

    EXPECT_EQ (findChild<juce::ComboBox> (browser)->getBounds(), juce::Rectangle<int> (0, 0, 350, 40));
    EXPECT_EQ (findChild<juce::DrawableButton> (browser)->getBounds(), juce::Rectangle<int> (350, 0, 50, 40));
    EXPECT_EQ (findChild<juce::DrawableButton> (browser)->getName(), "up");
    EXPECT_EQ (findChild<juce::TextEditor> (browser)->getBounds(), juce::Rectangle<int> (0, 205, 400, 40));
    EXPECT_EQ (findChild<juce::FileListComponent> (browser)->getBounds(), juce::Rectangle<int> (0, 40, 400, 165));
    browser.setLookAndFeel (nullptr);
}

TEST (TovinLooks, RhythmFileRowsShowDetailsOnlyForFilesInWideRows)
{
    TovinRhythmLookAndFeel laf;
    juce::TimeSliceThread scanner ("unused");
    juce::DirectoryContentsList contents (nullptr, scanner);
    juce::FileListComponent list (contents);
    list.setLookAndFeel (&laf);

    const struct
    {
        int width;
        bool isDirectory, selected, showsDetails;
        Colour icon;
    } cases[] = { { 450, false, false, false, Colour (0xff707070) },
                  { 451, false, true, true, Colour (0xffffffff) },
                  { 800, true, false, false, Colour (0xff707070) } };

    for (const auto& c : cases)
    {
        FontRecordingContext context (900, 30);
        juce::Graphics g (context);
        laf.drawFileBrowserRow (g, c.width, 24, {}, "kick.wav", nullptr, "12 KB", "today", c.isDirectory, c.selected, 0,
                                list);
        EXPECT_EQ (context.fillsIn (Colour (0xff555555), Kind::glyph).empty(), !c.showsDetails) << c.width;
        EXPECT_EQ (context.fillsIn (c.icon, Kind::image).size(), 1u);
        EXPECT_EQ (context.fillsIn (Colour (0xfff47b20), Kind::rect).empty(), !c.selected);
        EXPECT_FLOAT_EQ (context.glyphHeights.front(), 12.0f);
    }
    list.setLookAndFeel (nullptr);
}

TEST (TovinLooks, WindowButtonsByType)
{
    TovinLookAndFeel laf;

    const struct
    {
        int type;
        const char* name;
        juce::uint32 colour;
    } cases[] = { { juce::DocumentWindow::closeButton, "close", 0xffdd1100 },
                  { juce::DocumentWindow::minimiseButton, "minimise", 0xffaa8811 },
                  { juce::DocumentWindow::maximiseButton, "maximise", 0xff119911 } };

    for (const auto& c : cases)
    {
        std::unique_ptr<juce::Button> made (laf.createDocumentWindowButton (c.type));
        auto* button = dynamic_cast<TovinLookAndFeel_DocumentWindowButton*> (made.get());
        ASSERT_NE (button, nullptr) << c.name;
        EXPECT_EQ (button->getName(), c.name);
        EXPECT_EQ (button->colour.getARGB(), c.colour);
        // Only maximise changes its shape while toggled (to "back to window size").
        EXPECT_EQ (button->normalShape.getBounds() == button->toggledShape.getBounds(),
                   c.type != juce::DocumentWindow::maximiseButton);
    }

    EXPECT_EQ (laf.createDocumentWindowButton (juce::DocumentWindow::allButtons), nullptr);
    EXPECT_EQ (laf.createDocumentWindowButton (0), nullptr);
}

TEST (TovinLooks, WindowButtonRingStandsOutFromTheWindowBackground)
{
    TovinLookAndFeel laf;
    std::unique_ptr<juce::Button> made (laf.createDocumentWindowButton (juce::DocumentWindow::closeButton));
    auto* close = dynamic_cast<TovinLookAndFeel_DocumentWindowButton*> (made.get());
    ASSERT_NE (close, nullptr);
    close->setSize (24, 24);
    const auto red = Colour (0xffdd1100);

    const auto paint = [&] (bool highlighted)
    {
        auto context = std::make_unique<RecordingContext> (24, 24);
        juce::Graphics g (*context);
        close->paintButton (g, highlighted, false);
        return context;
    };

    // Alone: a grey disc, the ring in the button's colour made to contrast with it.
    const auto grey = Colour (0xff808080);
    auto alone = paint (false);
    EXPECT_TRUE (drewIn (*alone, grey));
    EXPECT_TRUE (drewIn (*alone, grey.contrasting (red, 0.6f)));
    EXPECT_TRUE (drewIn (*paint (true), grey.contrasting (red, 0.6f).brighter (0.4f)));

    close->setEnabled (false);
    EXPECT_TRUE (drewIn (*paint (false), grey.contrasting (red, 0.6f).withAlpha ((juce::uint8) 0x99)));
    close->setEnabled (true);

    // In a window: the window's background; a dark one leaves the red as it is.
    juce::DocumentWindow window ("w", Colour (0xff000000), 0, false);
    window.setSize (200, 100);
    static_cast<juce::Component&> (window).addChildComponent (*close);
    auto inWindow = paint (false);
    EXPECT_TRUE (drewIn (*inWindow, Colour (0xff000000)));
    EXPECT_EQ (Colour (0xff000000).contrasting (red, 0.6f) == red, drewIn (*inWindow, red));
    static_cast<juce::Component&> (window).removeChildComponent (close);
}

TEST (TovinLooks, TableHeaderAndTheOlderDrawingsTheTovinLookKeeps)
{
    TovinLookAndFeel laf;
    juce::TableHeaderComponent header;
    header.addColumn ("Name", 1, 100);
    header.addColumn ("Size", 2, 80);
    header.setSize (180, 20);

    RecordingContext context;
    juce::Graphics g (context);
    laf.drawTableHeaderBackground (g, header);

    const auto lines = context.fillsIn (Colour (0x80000000), Kind::rect);
    ASSERT_EQ (lines.size(), 3u);
    EXPECT_EQ (lines[0].bounds, juce::Rectangle<float> (0, 19, 180, 1));
    EXPECT_EQ (lines[1].bounds.getX(), (float) header.getColumnPosition (1).getRight() - 1.0f);
    EXPECT_EQ (lines[2].bounds.getX(), (float) header.getColumnPosition (0).getRight() - 1.0f);
    EXPECT_EQ (context.fillsIn (Colour (0x99ffffff), Kind::rect).front().bounds,
               juce::Rectangle<float> (0, 0, 180, 19));

    juce::LookAndFeel_V3 classic;
    juce::LookAndFeel_V4 modern;
    EXPECT_EQ (laf.getCrossShape (10.0f).toString(), classic.getCrossShape (10.0f).toString());
    EXPECT_NE (laf.getCrossShape (10.0f).toString(), modern.getCrossShape (10.0f).toString());

    // The resizer bar lights up yellow under the mouse, as the older look draws it.
    RecordingContext bar;
    juce::Graphics g2 (bar);
    laf.drawStretchableLayoutResizerBar (g2, 8, 100, true, true, false);
    EXPECT_TRUE (drewIn (bar, juce::Colours::yellow.withAlpha (0.4f)));
}
} // namespace
