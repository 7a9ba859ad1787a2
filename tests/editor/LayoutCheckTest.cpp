// The layout checker the picture tests run: on a small page of the framework's own controls it finds
// each kind of fault it promises (a control a click cannot reach among them), names it well enough
// to act on, and passes what a page means.

#include "support/gui/LayoutCheck.h"
#include "editor/controls/InsideTextSpace.h"
#include "editor/layout/SmallestText.h"
#include "editor/lookandfeel/LookAndFeelResources.h"
#include "editor/lookandfeel/NamedTypefaces.h"
#include "support/gui/GlyphContrast.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TextChecks.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
/** Paints its text at a fixed place and size, as a custom value display does, past its right edge
    when it is too narrow. */
struct PaintedValue final : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.setFont (14.0f);
        g.drawSingleLineText ("1/32T", 2, 16);
    }
};

/** Paints its caption with its baseline half a pixel off the pixel grid, as a caption centred in
    an odd height is. */
struct HalfPixelCaption final : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (juce::Font (14.0f), "SAMPLE", 2.0f, 14.5f);
        g.setColour (juce::Colours::black);
        glyphs.draw (g);
    }
};

/** A dial that shows its value in a label across its width and keeps the middle 40 pixels for it. */
struct RingedValue final : juce::Component, InsideTextSpace
{
    explicit RingedValue (const juce::String& text)
        : value (text, text)
    {
        value.setFont (juce::Font (14.0f));
        value.setJustificationType (juce::Justification::centred);
        value.setColour (juce::Label::textColourId, juce::Colours::black);
        addAndMakeVisible (value);
    }

    void resized() override { value.setBounds (getLocalBounds()); }

    std::optional<juce::Rectangle<float>> textSpaceFor (const juce::Component& painter) const override
    {
        if (&painter != &value)
            return std::nullopt;
        return getLocalBounds().toFloat().withSizeKeepingCentre (40.0f, 20.0f);
    }
    std::optional<juce::Rectangle<float>> shapeAround (const juce::Component& painter) const override
    {
        if (&painter != &value)
            return std::nullopt;
        return getLocalBounds().toFloat().withSizeKeepingCentre (40.0f, 40.0f);
    }

    juce::Label value;
};

/** A sheet laid over the page (a settings view over the editor), white with a black caption of
    its own at its top left unless told. */
struct CoveringSheet final : juce::Component
{
    explicit CoveringSheet (juce::Colour sheetColour = juce::Colours::white,
                            juce::Colour captionColour = juce::Colours::black)
        : caption ("caption", "Gain")
        , ground (sheetColour)
    {
        caption.setFont (juce::Font (14.0f));
        caption.setBorderSize ({});
        caption.setColour (juce::Label::textColourId, captionColour);
        addAndMakeVisible (caption);
    }

    void paint (juce::Graphics& g) override { g.fillAll (ground); }
    void resized() override { caption.setBounds (10, 10, 80, 20); }

    juce::Label caption;
    const juce::Colour ground;
};

/** A panel of one colour: a rounded frame's corner drawn over what lies under it, or a ground. */
struct PlainPanel final : juce::Component
{
    explicit PlainPanel (juce::Colour fillToUse = juce::Colours::white)
        : fill (fillToUse)
    {
    }
    void paint (juce::Graphics& g) override { g.fillAll (fill); }
    const juce::Colour fill;
};

/** A page of 300 x 200 on a white ground, holding what each case adds. */
struct CheckedPage final : juce::Component
{
    CheckedPage() { setBounds (0, 0, 300, 200); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
    ~CheckedPage() override { removeAllChildren(); }

    /** Adds `control` to `parent` (the page when null). */
    template <typename Control>
    Control& add (std::unique_ptr<Control> control, juce::Rectangle<int> bounds, const juce::String& name,
                  juce::Component* parent = nullptr)
    {
        control->setName (name);
        control->setBounds (bounds);
        (parent != nullptr ? *parent : *this).addAndMakeVisible (*control);
        auto& added = *control;
        owned.push_back (std::move (control));
        return added;
    }

    juce::Label& label (const juce::String& text, juce::Rectangle<int> bounds, float fontHeight = 14.0f,
                        juce::Colour colour = juce::Colours::black)
    {
        auto& made = add (std::make_unique<juce::Label> (text, text), bounds, text);
        made.setFont (juce::Font (fontHeight));
        made.setColour (juce::Label::textColourId, colour);
        made.setBorderSize ({});
        return made;
    }

    /** A panel over the whole page holding a "CHORD" button, and beside the panel a "SUSTAIN"
        button over the first one, as a frame's button lies over its page's; the cover takes clicks
        unless told. */
    juce::TextButton& buttonUnderAnotherPanelsButton (bool coverTakesClicks = true)
    {
        auto& panel = add (std::make_unique<juce::Component>(), getLocalBounds(), "panel");
        auto& button = add (std::make_unique<juce::TextButton> ("CHORD"), { 110, 60, 60, 20 }, "chord", &panel);
        add (std::make_unique<juce::TextButton> ("SUSTAIN"), { 100, 50, 80, 40 }, "sustain")
            .setInterceptsMouseClicks (coverTakesClicks, coverTakesClicks);
        return button;
    }

    /** A slider with its caption over it, as a header bar's; the caption takes clicks unless told. */
    void barUnderItsCaption (bool captionTakesClicks)
    {
        add (std::make_unique<juce::Slider> (juce::Slider::LinearBar, juce::Slider::NoTextBox), { 10, 100, 200, 30 },
             "level");
        label ("LEVEL", { 10, 100, 200, 30 }).setInterceptsMouseClicks (captionTakesClicks, false);
    }

    std::vector<std::unique_ptr<juce::Component>> owned;
};
} // namespace

TEST (LayoutCheck, FindsEachFaultAndNamesPageComponentAndRectangle)
{
    struct Case
    {
        const char* what;
        std::function<void (CheckedPage&)> build;
        juce::String fault; // the one fault line, as a wildcard; empty: none
    };
    const Case cases[] = {
        { "a sound page",
          [] (CheckedPage& p) {
              p.label ("Cutoff", { 10, 10, 80, 20 });
          },
          {} },
        { "a control past its parent's edge",
          [] (CheckedPage& p) {
              p.label ("Cutoff", { 250, 10, 80, 20 });
          },
          "page 1440x810: outside its parent: Label 'Cutoff' at 250 10 80 20 in CheckedPage at 0 0 300 200" },
        { "a control out of sight",
          [] (CheckedPage& p) {
              p.label ("Cutoff", { 250, 10, 80, 20 }).setVisible (false);
          },
          {} },
        { "two buttons on each other",
          [] (CheckedPage& p)
          {
              p.add (std::make_unique<juce::TextButton> ("INIT"), { 10, 10, 60, 30 }, "init");
              p.add (std::make_unique<juce::TextButton> ("RAND"), { 50, 20, 60, 30 }, "rand");
          },
          "page 1440x810: overlap: TextButton 'init' \"INIT\" at 10 10 60 30 and TextButton 'rand' \"RAND\" at 50 20 "
          "60 30" },
        { "neighbours sharing an edge pixel",
          [] (CheckedPage& p)
          {
              p.add (std::make_unique<juce::TextButton> ("INIT"), { 10, 10, 60, 30 }, "init");
              p.add (std::make_unique<juce::TextButton> ("RAND"), { 69, 10, 60, 30 }, "rand");
          },
          {} },
        { "an overlap the page means",
          [] (CheckedPage& p)
          {
              p.add (std::make_unique<juce::Slider>(), { 10, 10, 200, 30 }, "track");
              p.add (std::make_unique<juce::TextButton>(), { 40, 10, 20, 30 }, "thumb");
          },
          {} },
        { "a caption the label shortens",
          [] (CheckedPage& p) {
              p.label ("PITCHBEND RANGE", { 10, 10, 50, 20 });
          },
          "page 1440x810: text shortened to \"...\": Label 'PITCHBEND RANGE' at 10 10 50 20" },
        { "a painted value past its box",
          [] (CheckedPage& p) {
              p.add (std::make_unique<PaintedValue>(), { 10, 10, 20, 20 }, "rate");
          },
          "page 1440x810: text cut: PaintedValue 'rate' at 10 10 20 20, its text reaches *" },
        { "a value wider than the space its dial keeps for it",
          [] (CheckedPage& p) {
              p.add (std::make_unique<RingedValue> ("BACK-NOTE"), { 10, 10, 100, 40 }, "direction");
          },
          "page 1440x810: text wider than its space 30 10 40 20 (its text reaches *): Label 'BACK-NOTE' at 10 10 100 "
          "40" },
        { "a value inside the space its dial keeps",
          [] (CheckedPage& p) {
              p.add (std::make_unique<RingedValue> ("FWD"), { 10, 10, 100, 40 }, "direction");
          },
          {} },
        { "grey text on the white page",
          [] (CheckedPage& p) {
              p.label ("Gain", { 10, 10, 80, 20 }, 14.0f, juce::Colour (0xff8a8a8a));
          },
          // The ratio its glyphs reach depends on the face the process draws plain text in.
          "page 1440x810: text contrast *:1 (glyphs #* on #ffffff, ink #8a8a8a, 14.0 px): Label 'Gain' at 10 10 80 "
          "20" },
        { "grey text whose glyphs reach 4.5:1",
          [] (CheckedPage& p) {
              p.label ("Gain", { 10, 10, 80, 20 }, 14.0f, juce::Colour (0xff484848));
          },
          {} },
        { "the grey text of a control out of use",
          [] (CheckedPage& p) {
              p.label ("Gain", { 10, 10, 80, 20 }, 14.0f, juce::Colour (0xff8a8a8a)).setEnabled (false);
          },
          {} },
        { "grey text under a panel laid over it",
          [] (CheckedPage& p)
          {
              p.label ("Gain", { 10, 10, 80, 20 }, 14.0f, juce::Colour (0xff8a8a8a));
              auto& cover = p.add (std::make_unique<juce::TextButton>(), { 0, 0, 300, 200 }, "cover");
              cover.setColour (juce::TextButton::buttonColourId, juce::Colours::white);
          },
          "*overlap*" },
        { "white text under a sheet whose own caption lies over it",
          [] (CheckedPage& p)
          {
              p.label ("Gain", { 10, 10, 80, 20 }, 14.0f, juce::Colours::white);
              p.add (std::make_unique<CoveringSheet>(), { 0, 0, 300, 200 }, "settings");
          },
          {} },
        { "dark text under a black sheet whose white caption lies over it",
          [] (CheckedPage& p)
          {
              p.label ("Gain", { 10, 10, 80, 20 }, 14.0f, juce::Colour (0xff1a1a1a));
              p.add (std::make_unique<CoveringSheet> (juce::Colours::black, juce::Colours::white), { 0, 0, 300, 200 },
                     "animation");
          },
          {} },
        { "a caption whose first letters a frame drawn over it hides",
          [] (CheckedPage& p)
          {
              p.label ("CUTOFF", { 10, 10, 80, 20 });
              p.add (std::make_unique<PlainPanel>(), { 0, 0, 22, 40 }, "corner");
          },
          "page 1440x810: text partly covered (* of * pixels hidden): Label 'CUTOFF' at 10 10 80 20" },
        { "a caption half a pixel off the grid at an odd place, nothing over it",
          [] (CheckedPage& p) {
              p.add (std::make_unique<HalfPixelCaption>(), { 11, 11, 80, 20 }, "mode");
          },
          {} },
        { "a caption at an odd place whose first letters a frame drawn over it hides",
          [] (CheckedPage& p)
          {
              p.add (std::make_unique<HalfPixelCaption>(), { 11, 11, 80, 20 }, "mode");
              p.add (std::make_unique<PlainPanel>(), { 0, 0, 24, 40 }, "corner");
          },
          "page 1440x810: text partly covered (* of * pixels hidden): HalfPixelCaption 'mode' at 11 11 80 20" },
        { "a small value under a banner that dims the whole page",
          [] (CheckedPage& p)
          {
              p.add (std::make_unique<PlainPanel> (juce::Colour (0xff5d7080)), p.getLocalBounds(), "ground");
              p.label ("0", { 141, 101, 20, 20 }, 11.0f, juce::Colour (0xfff7eee7));
              auto& banner = p.label ({}, p.getLocalBounds());
              banner.setColour (juce::Label::backgroundColourId, juce::Colour (0xe6505050));
          },
          {} },
        { "a caption a panel hides whole",
          [] (CheckedPage& p)
          {
              p.label ("CUTOFF", { 10, 10, 80, 20 });
              p.add (std::make_unique<PlainPanel>(), { 0, 0, 300, 200 }, "panel");
          },
          {} },
        { "text too small at full size",
          [] (CheckedPage& p) {
              p.label ("Gain", { 10, 10, 80, 20 }).setFont (juce::Font (6.0f, juce::Font::bold));
          },
          "page 1440x810: text of 6.0 px: Label 'Gain' at 10 10 80 20" },
        { "a button under another panel's button", [] (CheckedPage& p) { p.buttonUnderAnotherPanelsButton(); },
          "page 1440x810: not clickable: TextButton 'chord' \"CHORD\" at 110 60 60 20, the click at 140, 70 "
          "reaches TextButton 'sustain' \"SUSTAIN\" at 100 50 80 40" },
        { "a button under a cover that lets the clicks through",
          [] (CheckedPage& p) { p.buttonUnderAnotherPanelsButton (false); },
          {} },
        { "a disabled button under another panel's button",
          [] (CheckedPage& p) { p.buttonUnderAnotherPanelsButton().setEnabled (false); },
          {} },
        { "a button that lets its clicks through by design",
          [] (CheckedPage& p) { p.buttonUnderAnotherPanelsButton().setInterceptsMouseClicks (false, false); },
          {} },
        { "a button on a page that another page lies over whole",
          [] (CheckedPage& p)
          {
              p.buttonUnderAnotherPanelsButton();
              p.add (std::make_unique<juce::Component>(), p.getLocalBounds(), "next page");
          },
          {} },
        { "a bar under a caption that takes its clicks, an overlap the page means",
          [] (CheckedPage& p) { p.barUnderItsCaption (true); },
          "page 1440x810: not clickable: Slider 'level' * at 10 100 200 30, the click at 110, 115 reaches Label "
          "'LEVEL' at 10 100 200 30" },
        { "a bar under a caption that lets the clicks through",
          [] (CheckedPage& p) { p.barUnderItsCaption (false); },
          {} },
    };

    for (const auto& c : cases)
    {
        CheckedPage page;
        c.build (page);
        LayoutCheck::Rules rules;
        rules.where = "page 1440x810";
        rules.smallestText = LayoutCheck::smallestReadableText;
        rules.meant = { { "page *: overlap: Slider 'track'* and TextButton 'thumb'*", "the thumb rides its track" },
                        { "page *: overlap: Slider 'level'* and Label 'LEVEL'*", "the caption lies over its bar" } };
        const auto faults = LayoutCheck::faultsOf (page, rules);
        LayoutCheck::expectOneFaultOrNone (faults, c.fault, c.what);
    }
}

TEST (LayoutCheck, AViewportsContentMayBeLargerAndItsTextIsCheckedWhereItIsPainted)
{
    CheckedPage page;
    auto& viewport = page.add (std::make_unique<juce::Viewport>(), { 0, 0, 300, 200 }, "list");
    juce::Component content;
    content.setBounds (0, 0, 300, 900);
    juce::Label row ("row", "Groove 1");
    row.setBounds (0, 800, 300, 20);
    content.addAndMakeVisible (row);
    viewport.setViewedComponent (&content, false);

    EXPECT_TRUE (LayoutCheck::faultsOf (page, { "page", LayoutCheck::smallestReadableText, {} }).isEmpty());
    row.setFont (juce::Font (5.0f));
    EXPECT_EQ (LayoutCheck::faultsOf (page, { "page", LayoutCheck::smallestReadableText, {} }).size(), 1);
}

TEST (LayoutCheck, EveryWindowSizeHoldsTextToTheSmallestReadableSize)
{
    // The smallest window draws the same pixels a musician reads as the full one does, and a phone
    // shows the small layouts unscaled: every size keeps the small layouts' 9 px, none is let off.
    struct Case
    {
        float height;
        bool reads;
    };
    const Case cases[] = { { 7.0f, false }, { 8.0f, false }, { 8.7f, false }, { 9.0f, true }, { 12.0f, true } };
    for (const auto& c : cases)
    {
        CheckedPage page;
        page.label ("Gain", { 10, 10, 80, 20 }).setFont (juce::Font (c.height, juce::Font::bold));
        const auto fault = juce::String (": text of ") + juce::String (c.height, 1) + " px: Label 'Gain'";
        const auto check = [&] (const juce::String& where)
        {
            if (c.reads)
                LayoutCheck::expectSoundLayout (page, where);
            else
                EXPECT_NONFATAL_FAILURE (LayoutCheck::expectSoundLayout (page, where), (where + fault).toStdString());
        };
        for (const juce::String where : { "page 1440x810", "page 1080x608", "page 720x405" })
            check (where);
        const SmallScreen smallScreen;
        check ("page small landscape 720x405");
    }
}

TEST (LayoutCheck, MeasuresTextAtTheSizeItIsDrawnOnAPageShownScaledDown)
{
    // A page a small window shows scaled down draws its 9 px text smaller: the scale counts, whether
    // the page or a view around it is scaled.
    struct Case
    {
        float scale;
        const char* fault;
    };
    const Case cases[] = { { 1.0f, "" }, { 0.9f, "" }, { 0.85f, "page 1080x608: text of 7.* px: Label 'Gain' at *" } };
    for (const auto& c : cases)
    {
        juce::Component view;
        CheckedPage page;
        page.label ("Gain", { 10, 10, 80, 20 }, 9.0f);
        view.addAndMakeVisible (page);
        view.setTransform (juce::AffineTransform::scale (c.scale));
        LayoutCheck::Rules rules;
        rules.where = "page 1080x608";
        rules.smallestText = smallestScaledText;
        LayoutCheck::expectOneFaultOrNone (LayoutCheck::faultsOf (page, rules), c.fault,
                                           juce::String (c.scale, 2).toRawUTF8());
        view.removeChildComponent (&page);
    }
}

TEST (LayoutCheck, MeasuresContrastOnTheGlyphsAsDrawn)
{
    // Thin glyphs of a small font cover few pixels whole: their strokes stay between the ink and
    // the ground, and the text reads fainter than its colour says.
    struct Case
    {
        const char* what;
        juce::Typeface::Ptr face;
        float height;
        juce::String text;
        juce::uint32 ink, ground;
        juce::String fault; // as a wildcard; empty: none
    };
    const auto text = LookAndFeelResources::regularTypeface(), bold = LookAndFeelResources::condensedBoldTypeface();
    const Case cases[] = {
        { "a thin caption whose colours read at 4.7:1", text, 8.0f, "Velo", 0xfff4f6f8, 0xff5d7080,
          "page 1440x810: text contrast *:1 (glyphs #* on #5d7080, ink #f4f6f8, 8.0 px): Label 'Velo' at *" },
        { "a longer thin caption", text, 8.0f, "Attack", 0xfff4f6f8, 0xff5d7080,
          "page 1440x810: text contrast *:1 (glyphs #* on #5d7080, ink #f4f6f8, 8.0 px): Label 'Attack' at *" },
        { "a grey name on the dark grey, as dimmed", bold, 8.0f, "LFO1", 0xff818181, 0xff373737,
          "page 1440x810: text contrast *:1 (glyphs #* on #373737, ink #818181, 8.0 px): Label 'LFO1' at *" },
        { "the caption in the text face on the darker slate", text, 11.0f, "Velo", 0xfff4f6f8, 0xff50606e, {} },
        { "a bold caption whose strokes reach the ink", bold, 8.0f, "ATTACK", 0xffcccccc, 0xff373737, {} },
    };

    for (const auto& c : cases)
    {
        CheckedPage page;
        page.add (std::make_unique<PlainPanel> (juce::Colour (c.ground)), page.getLocalBounds(), "ground");
        page.label (c.text, { 10, 10, 120, 20 }, c.height, juce::Colour (c.ink))
            .setFont (juce::Font (c.face).withHeight (c.height));
        // Only contrast is asked of these captions, at the 8 px they were measured at on the pages.
        const auto faults = LayoutCheck::faultsOf (page, { "page 1440x810", 8.0f, {} });
        LayoutCheck::expectOneFaultOrNone (faults, c.fault, c.what);
    }
}

TEST (LayoutCheck, MeasuresContrastOnTheTextAsAPageShownScaledDownDrawsIt)
{
    // Drawn smaller, a thin caption's strokes cover less of their pixels: a caption that reads at
    // its own size may read too faint on a page shown scaled down, as the screen shows it.
    struct Case
    {
        float scale;
        const char* fault;
    };
    const Case cases[] = {
        { 1.0f, "" },
        { 0.889f, "page 1152x648: text contrast *:1 (glyphs #* on #50606e, ink #f4f6f8, 9.0 px): Label 'Velo' at *" },
    };
    for (const auto& c : cases)
    {
        juce::Component view;
        CheckedPage page;
        page.add (std::make_unique<PlainPanel> (juce::Colour (0xff50606e)), page.getLocalBounds(), "ground");
        page.label ("Velo", { 10, 10, 120, 20 }, 9.0f, juce::Colour (0xfff4f6f8))
            .setFont (juce::Font (LookAndFeelResources::regularTypeface()).withHeight (9.0f));
        view.addAndMakeVisible (page);
        view.setTransform (juce::AffineTransform::scale (c.scale));
        const auto faults = LayoutCheck::faultsOf (page, { "page 1152x648", smallestScaledText, {} });
        LayoutCheck::expectOneFaultOrNone (faults, c.fault, juce::String (c.scale, 3).toRawUTF8());
        view.removeChildComponent (&page);
    }
}

TEST (LayoutCheck, TheGlyphMeasureHoldsWhereverTheTextFallsOnThePixelGrid)
{
    // The same caption moved by fractions of a pixel covers other pixels; what it measures moves a
    // little with it, never so far that a caption with some margin passes or fails by chance.
    std::vector<double> ratios;
    for (const auto offset : { 0.0f, 0.25f, 0.5f, 0.75f })
    {
        CheckedPage page;
        page.add (std::make_unique<PlainPanel> (juce::Colour (0xff50606e)), page.getLocalBounds(), "ground");
        auto& caption = page.label ("Attack", { 10, 10, 120, 20 }, 11.0f, juce::Colour (0xfff4f6f8));
        caption.setFont (juce::Font (LookAndFeelResources::regularTypeface()).withHeight (11.0f));
        caption.setTransform (juce::AffineTransform::translation (offset, offset));
        const auto paint = [&page] (juce::Graphics& g) { page.paintEntireComponent (g, true); };
        const auto measured = GlyphContrast::measure (TextChecks::pictureOf (page.getLocalBounds(), false, paint),
                                                      TextChecks::pictureOf (page.getLocalBounds(), true, paint),
                                                      { { 10, 10, 122, 22 } }, juce::Colour (0xfff4f6f8));
        ASSERT_TRUE (measured.has_value()) << offset;
        ratios.push_back (measured->ratio);
    }
    const auto [low, high] = std::minmax_element (ratios.begin(), ratios.end());
    EXPECT_GE (*low, TextChecks::smallestContrast);
    EXPECT_LT (*high - *low, 0.5) << "from " << *low << " to " << *high;
}

namespace
{
/** A pill of switches on the page's white, its rounded ends drawn over its first and last switch
    as the settings rows draw them: the ends hide what a switch draws past the curve. */
struct PillEnds final : juce::Component
{
    PillEnds() { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics& g) override
    {
        juce::Path outside;
        outside.addRectangle (getLocalBounds().toFloat());
        outside.addRoundedRectangle (getLocalBounds().toFloat().withTrimmedLeft (3.0f), (float) getHeight() / 2.0f);
        outside.setUsingNonZeroWinding (false);
        g.setColour (juce::Colours::white);
        g.fillPath (outside);
    }
};

/** A list in a viewport: `rows` text buttons of `rowHeight`, the viewport `height` high. */
juce::Viewport& listOfRows (CheckedPage& page, int rows, int rowHeight, int height)
{
    auto& viewport = page.add (std::make_unique<juce::Viewport>(), { 0, 0, 300, height }, "list");
    auto content = std::make_unique<juce::Component>();
    content->setBounds (0, 0, 280, rows * rowHeight);
    for (int row = 0; row < rows; ++row)
        page.add (std::make_unique<juce::TextButton> ("ROW " + juce::String (row + 1)),
                  { 0, row * rowHeight, 280, rowHeight }, "row", content.get());
    viewport.setViewedComponent (content.release(), true);
    return viewport;
}

/** A dial that keeps the whole of its box, its ring, for its value text, drawn at `fontHeight`
    (narrowed to half its width at most), as the pages' dials shrink a wide value to fit their
    ring. */
struct ValueDial final : juce::Component, InsideTextSpace
{
    ValueDial (const juce::String& text, float fontHeight)
        : value (text, text)
    {
        value.setFont (juce::Font (fontHeight));
        value.setMinimumHorizontalScale (0.5f);
        value.setJustificationType (juce::Justification::centred);
        value.setColour (juce::Label::textColourId, juce::Colours::black);
        value.setBorderSize ({});
        addAndMakeVisible (value);
    }
    void resized() override { value.setBounds (getLocalBounds()); }
    std::optional<juce::Rectangle<float>> textSpaceFor (const juce::Component& painter) const override
    {
        return &painter == &value ? std::optional (getLocalBounds().toFloat()) : std::nullopt;
    }
    std::optional<juce::Rectangle<float>> shapeAround (const juce::Component& painter) const override
    {
        return textSpaceFor (painter);
    }
    juce::Label value;
};

/** A lane of step values with a trace across them, its values drawn along its top over the trace
    unless it stops the trace short of them. */
struct TracedLane final : juce::Component
{
    explicit TracedLane (bool traceClearOfValues)
        : clear (traceClearOfValues)
    {
    }
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        {
            juce::Graphics::ScopedSaveState state (g);
            if (clear)
                g.excludeClipRegion (getLocalBounds().removeFromTop (20));
            g.setColour (juce::Colours::grey);
            g.drawLine (0.0f, (float) getHeight(), (float) getWidth(), 0.0f, 2.0f);
        }
        g.setColour (juce::Colours::white);
        g.setFont (14.0f);
        for (int step = 0; step < 4; ++step)
            g.drawText (juce::String (100 + 9 * step), step * getWidth() / 4, 0, getWidth() / 4, 20,
                        juce::Justification::centred);
    }
    const bool clear;
};

/** A combo box that draws its arrow in the middle of its box, where its text goes. */
struct ArrowAcrossTheText final : juce::LookAndFeel_V4
{
    ArrowAcrossTheText()
    {
        setColour (juce::ComboBox::textColourId, juce::Colours::white);
        // As our own looks do: building a framework look takes the hook our font names resolve by.
        ScopedNamedTypefaces::reclaimHook();
    }

    void drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox&) override
    {
        g.fillAll (juce::Colours::black);
        juce::Path chevron;
        const auto x = (float) width / 2.0f, y = (float) height / 2.0f;
        chevron.addLineSegment ({ x - 6.0f, y - 3.0f, x, y + 3.0f }, 1.5f);
        chevron.addLineSegment ({ x, y + 3.0f, x + 6.0f, y - 3.0f }, 1.5f);
        g.setColour (juce::Colours::white);
        g.fillPath (chevron);
    }
};
} // namespace

TEST (LayoutCheck, SeesTextThatABoxAListOrARoundedEndSpoils)
{
    struct Case
    {
        const char* what;
        std::function<void (CheckedPage&)> build;
        juce::String fault; // the one fault line, as a wildcard; empty: none
    };
    static ArrowAcrossTheText arrowInTheMiddle;
    const auto box = [] (CheckedPage& p, juce::Rectangle<int> bounds) -> juce::ComboBox&
    {
        auto& made = p.add (std::make_unique<juce::ComboBox>(), bounds, "scale");
        made.setLookAndFeel (&arrowInTheMiddle);
        made.setTextWhenNothingSelected ("<CUSTOM>");
        made.setJustificationType (juce::Justification::centred);
        return made;
    };
    const Case cases[] = {
        { "a switch whose first letter a pill's rounded end hides",
          [] (CheckedPage& p)
          {
              auto& source = p.label ("INTERNAL", { 10, 10, 80, 40 }, 11.0f, juce::Colours::white);
              source.setColour (juce::Label::backgroundColourId, juce::Colours::black);
              source.setJustificationType (juce::Justification::centredLeft);
              p.add (std::make_unique<PillEnds>(), { 10, 10, 200, 40 }, "pill");
          },
          "page 1440x810: text partly covered (* of * pixels hidden): Label 'INTERNAL' at 10 10 80 40" },
        { "a list that starts with whole rows", [] (CheckedPage& p) { listOfRows (p, 8, 40, 160); }, {} },
        { "a list whose next row shows its top above its text",
          [] (CheckedPage& p) { listOfRows (p, 8, 40, 170); },
          {} },
        { "a list whose last row its edge cuts in half", [] (CheckedPage& p) { listOfRows (p, 8, 40, 180); },
          "page 1440x810: cut by its list's edge: TextButton 'row' \"ROW 5\" at 0 160 280 40, 20 of 40 pixels shown" },
        { "a row of dials whose values show at one size",
          [] (CheckedPage& p)
          {
              p.add (std::make_unique<ValueDial> ("1/8", 14.0f), { 10, 10, 40, 40 }, "rate");
              p.add (std::make_unique<ValueDial> ("4BAR", 14.0f), { 60, 10, 40, 40 }, "sync");
          },
          {} },
        { "a row of dials, one value shrunk to fit its ring",
          [] (CheckedPage& p)
          {
              p.add (std::make_unique<ValueDial> ("1/8", 14.0f), { 10, 10, 40, 40 }, "rate");
              p.add (std::make_unique<ValueDial> ("4BAR", 9.0f), { 60, 10, 40, 40 }, "sync");
          },
          "page 1440x810: dial values in rings of 40.0 px at 9.0 and 14.0 px: Label '4BAR' at 60 10 40 40 and Label "
          "'1/8' at 10 10 40 40" },
        { "a box whose arrow its text crosses",
          [&box] (CheckedPage& p) {
              box (p, { 10, 10, 160, 40 });
          },
          "page 1440x810: text crossed by its own graphics (* pixels under one letter): ComboBox 'scale' at 10 10 "
          "160 40" },
        { "a lane whose trace runs through its values",
          [] (CheckedPage& p) {
              p.add (std::make_unique<TracedLane> (false), { 10, 10, 160, 40 }, "lane");
          },
          "page 1440x810: text crossed by its own graphics (* pixels under one letter): TracedLane 'lane' at 10 10 "
          "160 40" },
        { "a lane whose trace stops short of its values",
          [] (CheckedPage& p) {
              p.add (std::make_unique<TracedLane> (true), { 10, 10, 160, 40 }, "lane");
          },
          {} },
        { "a box whose text keeps clear of its arrow",
          [&box] (CheckedPage& p) {
              box (p, { 10, 10, 200, 40 }).setJustificationType (juce::Justification::left);
          },
          {} },
    };

    for (const auto& c : cases)
    {
        CheckedPage page;
        c.build (page);
        LayoutCheck::Rules rules;
        rules.where = "page 1440x810";
        rules.smallestText = LayoutCheck::smallestReadableText;
        const auto faults = LayoutCheck::faultsOf (page, rules);
        LayoutCheck::expectOneFaultOrNone (faults, c.fault, c.what);
        for (auto* child : page.getChildren())
            if (auto* made = dynamic_cast<juce::ComboBox*> (child))
                made->setLookAndFeel (nullptr);
    }
}

TEST (LayoutCheck, SeesDialValuesInRingsOfOneSizeDrawnAtSeveralHeights)
{
    // The eye compares the values of like dials across the whole page, whatever card, row or box
    // height holds them: "4BAR" shrunk in one card beside a whole "0" in the next reads as another
    // kind of control.
    struct Dial
    {
        const char* text;
        float fontHeight;
        juce::Rectangle<int> bounds; // in its card
    };
    struct Case
    {
        const char* what;
        Dial left, right; // the right one in the card beside the left one's
        juce::String fault;
    };
    const Case cases[] = {
        { "dials of one size in two cards, one value shrunk",
          { "1/8", 14.0f, { 10, 10, 40, 40 } },
          { "4BAR", 10.0f, { 10, 10, 40, 40 } },
          "page 1440x810: dial values in rings of 40.0 px at 10.0 and 14.0 px: Label '4BAR' at 160 10 40 40 and Label "
          "'1/8' at 10 10 40 40" },
        { "dials of one size in another row of the next card, one value shrunk",
          { "0", 14.0f, { 10, 10, 40, 40 } },
          { "RTRG", 11.0f, { 10, 70, 40, 40 } },
          "page 1440x810: dial values in rings of 40.0 px at 11.0 and 14.0 px: Label 'RTRG' at 160 70 40 40 and Label "
          "'0' at 10 10 40 40" },
        { "dials of one size at one height, one value narrowed to fit",
          { "0", 14.0f, { 10, 10, 40, 40 } },
          { "PEND-NOTE", 14.0f, { 10, 70, 40, 40 } },
          {} },
        { "rings a pixel apart whose fonts round half a pixel apart",
          { "1/8", 14.0f, { 10, 10, 40, 40 } },
          { "4BAR", 13.6f, { 10, 10, 41, 41 } },
          {} },
        { "a larger dial with a larger value",
          { "1/8", 11.0f, { 10, 10, 40, 40 } },
          { "4BAR", 14.0f, { 10, 0, 60, 60 } },
          {} },
    };

    for (const auto& c : cases)
    {
        CheckedPage page;
        for (const auto& [dial, x] : { std::pair { c.left, 0 }, std::pair { c.right, 150 } })
        {
            auto& card = page.add (std::make_unique<juce::Component>(), { x, 0, 150, 120 }, "card");
            page.add (std::make_unique<ValueDial> (dial.text, dial.fontHeight), dial.bounds, dial.text, &card);
        }
        const auto faults = LayoutCheck::faultsOf (page, { "page 1440x810", LayoutCheck::smallestReadableText, {} });
        LayoutCheck::expectOneFaultOrNone (faults, c.fault, c.what);
    }
}

TEST (LayoutCheck, SeesALabelWithATextButNoRoomToDrawIt)
{
    // A label laid out 0 wide draws nothing: the checker, which reads what is drawn, sees no text
    // to fault unless it asks what the label holds.
    struct Case
    {
        const char* what;
        juce::Rectangle<int> bounds;
        const char* text;
        bool visible;
        juce::String fault;
    };
    const Case cases[] = {
        { "a value laid out 0 wide",
          { 10, 10, 0, 20 },
          "1/8",
          true,
          "page 1440x810: text with no room to draw it: Label '1/8' at 10 10 0 20" },
        { "a value laid out 0 high",
          { 10, 10, 40, 0 },
          "FWD",
          true,
          "page 1440x810: text with no room to draw it: Label 'FWD' at 10 10 40 0" },
        { "an empty label laid out 0 wide", { 10, 10, 0, 20 }, "", true, {} },
        { "a hidden value laid out 0 wide", { 10, 10, 0, 20 }, "1 OCT", false, {} },
        { "a value kept but given no place", { 0, 0, 0, 0 }, "SINE", true, {} },
    };
    for (const auto& c : cases)
    {
        CheckedPage page;
        page.label (c.text, c.bounds).setVisible (c.visible);
        LayoutCheck::expectOneFaultOrNone (
            LayoutCheck::faultsOf (page, { "page 1440x810", LayoutCheck::smallestReadableText, {} }), c.fault, c.what);
    }
}

TEST (LayoutCheck, SeesATextShortenedToOneOrTwoOfItsDots)
{
    // Where a box leaves room for less than three dots, the framework draws one or two of them
    // for the whole text.
    const juce::String name ("RT*VOICE");
    const juce::Font font (14.0f);
    const auto dotsAt = [&] (int width)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, name, 0.0f, 0.0f, (float) width, 20.0f, juce::Justification::centredLeft, 1, 1.0f);
        auto dots = 0;
        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
            dots += glyphs.getGlyph (i).getCharacter() == '.' ? 1 : 0;
        return dots;
    };
    auto width = 1;
    while (width < 20 && (dotsAt (width) == 0 || dotsAt (width) == 3))
        ++width;
    ASSERT_GT (dotsAt (width), 0);

    CheckedPage page;
    auto& label = page.label (name, { 10, 10, width, 20 });
    label.setMinimumHorizontalScale (1.0f);
    const auto faults = LayoutCheck::faultsOf (page, { "page 660x1100", LayoutCheck::smallestReadableText, {} });
    EXPECT_TRUE (faults.contains ("page 660x1100: text shortened to \"...\": Label 'RT*VOICE' at 10 10 " +
                                  juce::String (width) + " 20"))
        << faults.joinIntoString ("\n");
}

TEST (LayoutCheck, SeesTextRunIntoAnEdgeDrawnOverIt)
{
    // A box's text, its first letter 8 pixels in, under the end of a frame laid over the box (a
    // capsule's mask): the end reaches the letter's side or keeps clear of it.
    struct Case
    {
        const char* what;
        int coverWidth;
        juce::String fault;
    };
    const Case cases[] = {
        { "an end at the letter's side", 8,
          "page 390x844: text run into what is drawn over it (* pixels beside one letter): ComboBox 'scale' at 10 10 "
          "120 40" },
        { "an end clear of the letter", 4, {} },
    };
    for (const auto& c : cases)
    {
        CheckedPage page;
        auto& scale = page.add (std::make_unique<juce::ComboBox>(), { 10, 10, 120, 40 }, "scale");
        scale.setTextWhenNothingSelected ("CUSTOM");
        scale.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
        scale.setColour (juce::ComboBox::textColourId, juce::Colours::white);
        for (auto* child : scale.getChildren())
            if (auto* text = dynamic_cast<juce::Label*> (child))
            {
                text->setFont (juce::Font (14.0f));
                text->setBorderSize ({ 0, 8, 0, 0 });
            }
        page.add (std::make_unique<PlainPanel>(), { 10, 10, c.coverWidth, 40 }, "end")
            .setInterceptsMouseClicks (false, false);
        const auto faults = LayoutCheck::faultsOf (page, { "page 390x844", LayoutCheck::smallestReadableText, {} });
        LayoutCheck::expectOneFaultOrNone (faults, c.fault, c.what);
    }
}

namespace
{
/** A lane's step values, each centred over its step: as wide as the widest value and `spare`
    pixels. */
struct StepValues final : juce::Component
{
    explicit StepValues (int spare)
        : stepWidth ((int) std::ceil (font().getStringWidthFloat ("127")) + spare)
    {
        setSize (4 * stepWidth, 20);
    }
    // A face of its own: the process's plain face is whatever the suites before set it to.
    static juce::Font font() { return juce::Font (LookAndFeelResources::regularTypeface()).withHeight (14.0f); }
    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colours::black);
        g.setFont (font());
        const char* const values[] = { "112", "127", "115", "103" };
        for (int step = 0; step < 4; ++step)
            g.drawText (values[step], step * stepWidth, 0, stepWidth, 20, juce::Justification::centred, false);
    }
    const int stepWidth;
};
} // namespace

TEST (LayoutCheck, SeesTextsOneComponentDrawsRunTogether)
{
    struct Case
    {
        const char* what;
        int spare;
        bool runTogether;
    };
    for (const auto& c : { Case { "values as wide as their steps", 1, true }, Case { "values with room", 8, false } })
    {
        CheckedPage page;
        auto values = std::make_unique<StepValues> (c.spare);
        const auto size = values->getBounds().withPosition (10, 10);
        page.add (std::move (values), size, "lane");
        const auto faults = LayoutCheck::faultsOf (page, { "page 390x844", LayoutCheck::smallestReadableText, {} });
        LayoutCheck::expectOneFaultOrNone (
            faults, c.runTogether ? "page 390x844: texts run together (* px apart): StepValues 'lane' *" : "", c.what);
    }
}

TEST (LayoutCheck, SeesTheTextsOfNeighbouringControlsRunTogether)
{
    // A strip of switches each as wide as its caption: "SYNC" ends where "AUTO" starts.
    struct Case
    {
        const char* what;
        int spare;
        bool runTogether;
    };
    for (const auto& c :
         { Case { "captions as wide as their switches", 0, true }, Case { "captions with room", 12, false } })
    {
        CheckedPage page;
        const auto font = juce::Font (LookAndFeelResources::regularTypeface()).withHeight (14.0f);
        auto x = 10;
        for (const auto* text : { "SYNC", "AUTO" })
        {
            const auto width = (int) std::ceil (font.getStringWidthFloat (text)) + c.spare;
            auto& caption = page.label (text, { x, 10, width, 20 });
            caption.setFont (font);
            caption.setJustificationType (juce::Justification::centred);
            x += width;
        }
        const auto faults = LayoutCheck::faultsOf (page, { "page 390x844", LayoutCheck::smallestReadableText, {} });
        LayoutCheck::expectOneFaultOrNone (
            faults,
            c.runTogether ? "page 390x844: texts of neighbouring controls run together (* px apart): "
                            "Label 'SYNC' * and Label 'AUTO' *"
                          : "",
            c.what);
    }
}

namespace
{
/** A grey capsule 24 pixels high on the page's white, "FILTER" written in it at 24 px, `inset`
    pixels from its left end. Its component draws both, or (`ShapeDrawn`) a parent draws the capsule under a
    label, or a frame laid over the label rounds it by painting the page's white outside the
    capsule, as the pages' masks do. */
enum class ShapeDrawn
{
    byTheTextsComponent,
    underTheText,
    overTheText
};

juce::Path capsuleIn (juce::Rectangle<int> area)
{
    juce::Path capsule;
    capsule.addRoundedRectangle (area.toFloat(), (float) area.getHeight() / 2.0f);
    return capsule;
}

const juce::Colour capsuleGrey (0xffc0c0c0);

struct CapsuleWithText final : juce::Component
{
    explicit CapsuleWithText (int textInset)
        : inset (textInset)
    {
    }
    void paint (juce::Graphics& g) override
    {
        g.setColour (capsuleGrey);
        g.fillPath (capsuleIn (getLocalBounds()));
        g.setColour (juce::Colours::black);
        g.setFont (24.0f);
        g.drawText ("FILTER", getLocalBounds().withTrimmedLeft (inset), juce::Justification::centredLeft, false);
    }
    const int inset;
};

struct CapsuleUnder final : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.setColour (capsuleGrey);
        g.fillPath (capsuleIn (getLocalBounds()));
    }
};

struct CapsuleOver final : juce::Component
{
    CapsuleOver() { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics& g) override
    {
        auto outside = capsuleIn (getLocalBounds());
        outside.addRectangle (getLocalBounds().toFloat().expanded (1.0f));
        outside.setUsingNonZeroWinding (false);
        g.setColour (juce::Colours::white);
        g.fillPath (outside);
    }
};

void addTextInCapsule (CheckedPage& page, ShapeDrawn drawn, int inset)
{
    const juce::Rectangle<int> area (10, 10, 120, 24);
    if (drawn == ShapeDrawn::byTheTextsComponent)
    {
        page.add (std::make_unique<CapsuleWithText> (inset), area, "filter");
        return;
    }
    auto* parent = drawn == ShapeDrawn::underTheText ? &page.add (std::make_unique<CapsuleUnder>(), area, "capsule")
                                                     : static_cast<juce::Component*> (&page);
    auto& text = page.add (std::make_unique<juce::Label> ("filter", "FILTER"),
                           drawn == ShapeDrawn::underTheText ? area.withZeroOrigin() : area, "filter", parent);
    text.setFont (juce::Font (24.0f));
    text.setColour (juce::Label::textColourId, juce::Colours::black);
    if (drawn == ShapeDrawn::overTheText)
        text.setColour (juce::Label::backgroundColourId, capsuleGrey);
    text.setBorderSize ({ 0, inset, 0, 0 });
    text.setJustificationType (juce::Justification::centredLeft);
    if (drawn == ShapeDrawn::overTheText)
        page.add (std::make_unique<CapsuleOver>(), area, "frame");
}
} // namespace

TEST (LayoutCheck, SeesAnyTextRunIntoTheRoundedEndOfTheShapeItIsDrawnIn)
{
    // The capsule's end curves in by two and a half pixels at the letters' top and bottom: a letter
    // a pixel past that hides nothing under a frame laid over it, yet reads run into the end.
    struct Case
    {
        const char* what;
        ShapeDrawn drawn;
        int inset;
        juce::String fault;
    };
    const Case cases[] = {
        { "a capsule and its text drawn by one component, the text at its end", ShapeDrawn::byTheTextsComponent, 3,
          "page 390x844: text run into the rounded end of its shape (*): CapsuleWithText 'filter' at 10 10 120 24" },
        { "a capsule and its text drawn by one component, the text clear of its end",
          ShapeDrawn::byTheTextsComponent,
          10,
          {} },
        { "a capsule under a label, the text at its end", ShapeDrawn::underTheText, 3,
          "page 390x844: text run into the rounded end of its shape (*): Label 'filter' \"FILTER\" at 10 10 120 24" },
        { "a capsule under a label, the text clear of its end", ShapeDrawn::underTheText, 10, {} },
        { "a frame over a label rounding it, the text at its end", ShapeDrawn::overTheText, 3,
          "page 390x844: text run into the rounded end of its shape (*): Label 'filter' \"FILTER\" at 10 10 120 24" },
        { "a frame over a label rounding it, the text clear of its end", ShapeDrawn::overTheText, 10, {} },
    };
    for (const auto& c : cases)
    {
        CheckedPage page;
        addTextInCapsule (page, c.drawn, c.inset);
        const auto faults = LayoutCheck::faultsOf (page, { "page 390x844", LayoutCheck::smallestReadableText, {} });
        LayoutCheck::expectOneFaultOrNone (faults, c.fault, c.what);
    }
}

namespace
{
/** A panel on a dark ground painting rounded boxes (cards, bars) and holding what lies on them:
    knobs, which paint nothing, and texts, some with a ground of their own. */
struct PaintedPanel final : juce::Component
{
    struct Box
    {
        juce::Rectangle<float> area;
        juce::uint32 argb;
    };
    struct Text
    {
        const char* text;
        juce::Rectangle<int> area;
        juce::uint32 ground; // 0: none
    };

    PaintedPanel (std::vector<Box> boxesToPaint, std::vector<juce::Rectangle<int>> knobAreas,
                  const std::vector<Text>& textsToShow)
        : boxes (std::move (boxesToPaint))
    {
        for (const auto& area : knobAreas)
        {
            auto* knob = knobs.add (new juce::Component ("knob"));
            knob->setBounds (area);
            addAndMakeVisible (knob);
        }
        for (const auto& t : textsToShow)
        {
            auto* label = texts.add (new juce::Label (t.text, t.text));
            label->setFont (juce::Font (12.0f));
            label->setColour (juce::Label::textColourId, juce::Colours::white);
            label->setColour (juce::Label::backgroundColourId, juce::Colour (t.ground));
            label->setJustificationType (juce::Justification::centred);
            label->setBounds (t.area);
            addAndMakeVisible (label);
        }
    }
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff1a1a1a));
        for (const auto& box : boxes)
        {
            g.setColour (juce::Colour (box.argb));
            g.fillRoundedRectangle (box.area, 6.0f);
        }
    }

    const std::vector<Box> boxes;
    juce::OwnedArray<juce::Component> knobs;
    juce::OwnedArray<juce::Label> texts;
};
} // namespace

TEST (LayoutCheck, SeesABoxThatHangsOutsideTheCardItBelongsTo)
{
    // The panel's bounds take its whole ground: only what it paints shows where its card ends.
    constexpr juce::uint32 card = 0xff2a2a2a, red = 0xff4a2424, block = 0xe6505050;
    const juce::Rectangle<float> cardArea (20, 10, 260, 110);
    const juce::Rectangle<int> knob (40, 40, 40, 40);
    struct Case
    {
        const char* what;
        PaintedPanel::Box boxes[4];
        std::vector<juce::Rectangle<int>> knobs;
        std::vector<PaintedPanel::Text> texts;
        juce::String fault; // the one fault line, as a wildcard; empty: none
    };
    const Case cases[] = {
        { "an error bar painted below the card",
          { { cardArea, card }, { { 20, 135, 260, 50 }, red } },
          { knob },
          { { "Device not responsive", { 30, 140, 240, 40 }, 0 } },
          "page 800x450: box outside its card: 20 135 260 50 holding Label 'Device not responsive' at 30 140 240 40, "
          "the "
          "card at 20 10 260 110 in PaintedPanel 'panel' at 0 0 300 200" },
        { "a card reaching around its error bar",
          { { cardArea.withHeight (180), card }, { { 30, 135, 240, 45 }, red } },
          { knob },
          { { "Device not responsive", { 40, 138, 220, 40 }, 0 } },
          {} },
        { "a message block past the card's bottom",
          { { cardArea, card } },
          { knob },
          { { "MOD ERROR", { 20, 10, 260, 160 }, block } },
          "page 800x450: box outside its card: 20 10 260 160 holding Label 'MOD ERROR' at 20 10 260 160, the card at "
          "20 "
          "10 260 110 in PaintedPanel 'panel' at 0 0 300 200" },
        { "a message block over the card alone",
          { { cardArea, card } },
          { knob },
          { { "MOD ERROR", { 20, 10, 260, 110 }, block } },
          {} },
        { "a message block over a grid of cards",
          { { { 20, 10, 125, 80 }, card },
            { { 155, 10, 125, 80 }, card },
            { { 20, 100, 125, 80 }, card },
            { { 155, 100, 125, 80 }, card } },
          { { 40, 20, 40, 40 }, { 175, 20, 40, 40 }, { 40, 110, 40, 40 }, { 175, 110, 40, 40 } },
          { { "MOD ERROR", { 20, 10, 260, 170 }, block } },
          {} },
        { "a heading above the card, with a bar under its text",
          { { { 20, 34, 260, 3 }, card }, { { 20, 45, 260, 140 }, card } },
          { knob.withY (60) },
          { { "SETTINGS", { 20, 10, 260, 22 }, card } },
          {} },
        { "rows painted under a panel that is only a heading, the first reaching into it",
          { { { 20, 10, 260, 24 }, card },
            { { 20, 40, 260, 26 }, card },
            { { 20, 70, 260, 26 }, card },
            { { 20, 100, 260, 26 }, card } },
          {},
          { { "SETTINGS", { 30, 12, 240, 16 }, 0 },
            { "MIDI CHANNEL", { 20, 30, 260, 36 }, red },
            { "CLOCK", { 30, 72, 240, 22 }, 0 },
            { "VELOCITY", { 30, 102, 240, 22 }, 0 } },
          {} },
        { "list rows reaching the card's edges",
          { { cardArea, card } },
          { knob.withY (15) },
          { { "INIT 1", { 20, 60, 260, 30 }, red }, { "INIT 2", { 20, 90, 261, 31 }, red } },
          {} },
    };
    for (const auto& c : cases)
    {
        CheckedPage page;
        std::vector<PaintedPanel::Box> boxes;
        for (const auto& box : c.boxes)
            if (!box.area.isEmpty())
                boxes.push_back (box);
        page.add (std::make_unique<PaintedPanel> (boxes, c.knobs, c.texts), page.getLocalBounds(), "panel");
        const auto faults = LayoutCheck::faultsOf (page, { "page 800x450", LayoutCheck::smallestReadableText, {} });
        LayoutCheck::expectOneFaultOrNone (faults, c.fault, c.what);
    }
}

TEST (LayoutCheck, SeesAListCutWithNoSignItScrolls)
{
    struct Case
    {
        const char* what;
        int rows;
        bool barShown;
        juce::String fault; // the one fault line, as a wildcard; empty: none
    };
    const Case cases[] = {
        { "rows below the edge beside a scroll bar", 8, true, {} },
        { "rows below the edge and no scroll bar", 8, false,
          "page 1440x810: list cut with no sign it scrolls (4 rows below its edge, no scroll bar): Viewport 'list' at "
          "0 "
          "0 300 160" },
        { "every row in view and no scroll bar", 4, false, {} },
    };
    for (const auto& c : cases)
    {
        CheckedPage page;
        listOfRows (page, c.rows, 40, 160).setScrollBarsShown (c.barShown, false, true, false);
        const auto faults = LayoutCheck::faultsOf (page, { "page 1440x810", LayoutCheck::smallestReadableText, {} });
        LayoutCheck::expectOneFaultOrNone (faults, c.fault, c.what);
    }
}
