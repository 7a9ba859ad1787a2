// The layout checker reads every text a musician reads: a caption laid over a bar, a bar's own
// value with its value line behind it, and the value of a control out of use, also where a cover
// dims it; only a text that names what cannot be used now may dim.

#include "editor/controls/BarCaption.h"
#include "support/gui/FrameworkLook.h"
#include "support/gui/LayoutCheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr juce::uint32 barGround = 0xff272727, lightInk = 0xffe0e0e0, dimInk = 0xff6a6a6a;

/** Draws a bar as the header bars do: its ground, and a line where its value lies. */
struct ValueLineLook final : FrameworkLook<>
{
    void drawLinearSlider (juce::Graphics& g, int, int, int width, int height, float sliderPos, float, float,
                           juce::Slider::SliderStyle, juce::Slider& slider) override
    {
        g.fillAll (slider.findColour (juce::Slider::backgroundColourId));
        // Apart from the ground, and dark enough that a text over it still reads: only the line's
        // run into the letters is a fault, whatever the typeface.
        g.setColour (juce::Colour (0xff5e5e5e));
        g.drawLine (sliderPos, 0.0f, sliderPos, (float) height, 2.0f);
        juce::ignoreUnused (width);
    }
};

/** A caption over a bar that draws its text into a picture of its own and stamps that on. */
struct CaptionDrawnAsAPicture final : juce::Label
{
    CaptionDrawnAsAPicture (const juce::String& text, const juce::Slider&)
        : juce::Label ({}, text)
    {
        setInterceptsMouseClicks (false, false);
    }

    void paint (juce::Graphics& g) override
    {
        juce::Image layer (juce::Image::ARGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
        {
            juce::Graphics drawn (layer);
            getLookAndFeel().drawLabel (drawn, *this);
        }
        g.drawImageAt (layer, 0, 0);
    }
};

/** A page of 300 x 100 on the bars' dark ground, in the value-line look. */
struct BarPage final : juce::Component
{
    BarPage()
    {
        setBounds (0, 0, 300, 100);
        setLookAndFeel (&look);
    }
    ~BarPage() override
    {
        removeAllChildren();
        setLookAndFeel (nullptr);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (barGround)); }

    template <typename Control>
    Control& add (std::unique_ptr<Control> control, juce::Rectangle<int> bounds, const juce::String& name)
    {
        control->setName (name);
        control->setBounds (bounds);
        addAndMakeVisible (*control);
        auto& added = *control;
        owned.push_back (std::move (control));
        return added;
    }

    /** A bar whose value, 100 of 0 to 200, puts its line through the middle of its text. */
    template <typename Bar = juce::Slider>
    Bar& bar (juce::Slider::TextEntryBoxPosition textBox)
    {
        auto made = std::make_unique<Bar>();
        made->setSliderStyle (juce::Slider::LinearBar);
        made->setTextBoxStyle (textBox, false, 100, 100);
        made->setRange (0, 200, 1);
        made->setValue (100, juce::dontSendNotification);
        made->setColour (juce::Slider::backgroundColourId, juce::Colour (barGround));
        made->setColour (juce::Slider::textBoxTextColourId, juce::Colour (lightInk));
        made->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
        made->setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        auto& added = add (std::move (made), { 50, 30, 200, 24 }, "tempo");
        if (auto* value = added.getChildComponent (0))
            value->setName ("value");
        return added;
    }

    template <typename Caption>
    Caption& captionOverABar (juce::Colour ink)
    {
        auto& under = bar (juce::Slider::NoTextBox);
        auto& caption = add (std::make_unique<Caption> ("Muted", under), under.getBounds(), "volume");
        caption.setFont (juce::Font (14.0f));
        caption.setColour (juce::Label::textColourId, ink);
        return caption;
    }

    /** A dial showing its value, 64, under a cover in `colour` (a page part dimmed while out of
        use). */
    void valueUnderACover (juce::Colour colour)
    {
        auto& dial = add (
            std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow),
            { 10, 10, 80, 80 }, "note");
        dial.setRange (0, 127, 1);
        dial.setValue (64, juce::dontSendNotification);
        dial.setColour (juce::Slider::textBoxTextColourId, juce::Colour (lightInk));
        if (auto* value = dial.getChildComponent (0))
            value->setName ("value");
        auto& cover = add (std::make_unique<juce::Label>(), { 0, 0, 100, 100 }, "cover");
        cover.setColour (juce::Label::backgroundColourId, colour);
    }

    ValueLineLook look;
    std::vector<std::unique_ptr<juce::Component>> owned;
};

} // namespace

TEST (LayoutCheckValues, MeasuresCaptionsOverBarsBarValuesAndTheValuesOfControlsOutOfUse)
{
    struct Case
    {
        const char* what;
        std::function<void (BarPage&)> build;
        juce::String fault; // the one fault line, as a wildcard; empty: none
    };
    const Case cases[] = {
        { "a caption stamped on as a picture",
          [] (BarPage& p) { p.captionOverABar<CaptionDrawnAsAPicture> (juce::Colour (lightInk)); },
          "page 1440x810: text drawn as no glyphs to measure: CaptionDrawnAsAPicture 'volume' \"Muted\" at 50 30 200 "
          "24" },
        { "a header bar's caption in a dim red",
          [] (BarPage& p) { p.captionOverABar<BarCaption> (juce::Colour (0xCFFF473A)); },
          "page 1440x810: text contrast *:1 (glyphs #* on #*, ink #*, 14.0 px): BarCaption 'volume' \"Muted\" at "
          "50 30 200 24" },
        { "a header bar's caption that reads, its halo over the value line",
          [] (BarPage& p) { p.captionOverABar<BarCaption> (juce::Colour (lightInk)); },
          {} },
        { "a bar's own value with its value line through it", [] (BarPage& p) { p.bar (juce::Slider::TextBoxAbove); },
          "page 1440x810: text crossed by its bar's value line (* pixels touching one letter): * 'value' \"100\" in "
          "Slider 'tempo'* at 50 30 200 24" },
        { "a value bar, its halo over the value line",
          [] (BarPage& p) { p.bar<ValueBar> (juce::Slider::TextBoxAbove); },
          {} },
        { "a disabled slider's value dimmed",
          [] (BarPage& p)
          {
              auto& dial = p.add (std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag,
                                                                  juce::Slider::TextBoxBelow),
                                  { 10, 10, 80, 80 }, "note");
              dial.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff909090));
              dial.setEnabled (false);
          },
          "page 1440x810: text contrast *:1 (glyphs #* on #*, *): * at *" },
        { "a value seen through a cover that dims it past reading",
          [] (BarPage& p) { p.valueUnderACover (juce::Colour (0xb0000000)); },
          "page 1440x810: text contrast *:1 (glyphs #* on #*, *): * 'value' \"64\" in Slider 'note'* at *" },
        { "a value seen through a cover that dims it and still reads",
          [] (BarPage& p) { p.valueUnderACover (juce::Colour (0x50000000)); },
          {} },
        { "a value hidden whole under an opaque cover",
          [] (BarPage& p) { p.valueUnderACover (juce::Colours::black); },
          {} },
        { "a disabled button's name dimmed",
          [] (BarPage& p)
          {
              auto& button = p.add (std::make_unique<juce::TextButton> ("Apply"), { 10, 10, 80, 30 }, "apply");
              button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
              button.setColour (juce::TextButton::buttonColourId, juce::Colour (barGround));
              button.setEnabled (false);
          },
          {} },
    };

    for (const auto& c : cases)
    {
        BarPage page;
        c.build (page);
        LayoutCheck::Rules rules;
        rules.where = "page 1440x810";
        rules.meant.push_back ({ "*: overlap: Slider 'tempo' * and * 'volume' *", "the caption lies over its bar" });
        LayoutCheck::expectOneFaultOrNone (LayoutCheck::faultsOf (page, rules), c.fault, c.what);
    }
}
