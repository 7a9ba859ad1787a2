// The detune sliders: their text tables, layout by text, click steps and the Alt reset to the
// centre.

#include "editor/controls/DialPainter.h"
#include "editor/controls/TovinDetuneSlider.h"
#include "editor/controls/WendraDetuneSlider.h"
#include "editor/controls/ZelkaDetuneSlider.h"
#include "support/gui/ControlGestures.h"

#include <gtest/gtest.h>

namespace
{
using ControlGestures::click;

struct TextCase
{
    double value;
    const char* text;
    const char* second;
};

void expectTexts (const DetuneTexts& texts, int size, std::initializer_list<TextCase> cases, const char* name)
{
    EXPECT_EQ (texts.values.size(), size) << name;

    for (const auto& c : cases)
    {
        EXPECT_EQ (texts.valueOf (c.value), juce::String (c.text)) << name << " at " << c.value;
        EXPECT_EQ (texts.secondOf (c.value), juce::String (c.second)) << name << " at " << c.value;
    }
}

// The Tovin slider gets its range of 0 to 127 here, before the value, as a value outside the range
// would be clamped. madeDetuneSlider below leaves the range to the slider itself.
std::unique_ptr<TovinDetuneSlider> madeTovin (double value)
{
    auto slider = std::make_unique<TovinDetuneSlider>();
    slider->setRange (0.0, 127.0, 1.0);
    slider->setBounds (0, 0, 100, 100);
    slider->setValueAndText (value);
    return slider;
}

template <typename Slider>
std::unique_ptr<Slider> madeDetuneSlider (double value)
{
    auto slider = std::make_unique<Slider>();
    slider->setBounds (0, 0, 100, 100);
    slider->setValueAndText (value, juce::dontSendNotification);
    return slider;
}
} // namespace

TEST (DetuneSlider, TablesAtTheirBoundaries)
{
    // The number is the value less 24, with a plus above the centre: 48 gives "+24". A fraction is
    // cut towards zero, so -0.5 still reads entry 0, while -1 and 49 lie outside and give empty
    // texts.
    expectTexts (DetuneTexts::zelka(), 49,
                 { { 0, "-24", "" },
                   { 23, "-1", "" },
                   { 24, "0", "" },
                   { 25, "+1", "" },
                   { 48, "+24", "" },
                   { 49, "", "" },
                   { -0.5, "-24", "" },
                   { -1, "", "" } },
                 "Zelka");
    // Six values make an octave here: 5 is the last of octave -4 and 6 starts -3, and 53 = 8 * 6 +
    // 5 is the last of octave 4. The centre at 24 shows a bare "0" without a second text.
    expectTexts (DetuneTexts::wendra(), 54,
                 { { 0, "-4", "OCT" },
                   { 5, "-4", "MAJ6" },
                   { 6, "-3", "OCT" },
                   { 23, "-1", "MAJ6" },
                   { 24, "0", "" },
                   { 25, "0", "MIN3" },
                   { 29, "0", "MAJ6" },
                   { 30, "1", "OCT" },
                   { 48, "4", "OCT" },
                   { 53, "4", "MAJ6" },
                   { 54, "", "" } },
                 "Wendra");
    // Four neighbouring values share a text, so 3.9 still reads as 0 does, and 4 is the first with
    // the next one. From 52 to 79 the cases have one text; beyond that span they have two.
    expectTexts (DetuneTexts::tovin(), 128,
                 { { 0, "-4", "OCT" },
                   { 3.9, "-4", "OCT" },
                   { 4, "-3", "MIN3" },
                   { 51, "-1", "OCT" },
                   { 52, "-MIN3", "" },
                   { 63, "-5TH", "" },
                   { 64, "0", "" },
                   { 67, "0", "" },
                   { 68, "MIN3", "" },
                   { 79, "5TH", "" },
                   { 80, "1", "OCT" },
                   { 124, "3", "5TH" },
                   { 127, "3", "5TH" },
                   { 128, "", "" } },
                 "Tovin");
}

TEST (DetuneSlider, ShowsTheTextsOfTheSnappedValue)
{
    ZelkaDetuneSlider zelka;
    EXPECT_EQ (zelka.getSecondLabel().getText(), "MAJ");
    EXPECT_EQ (zelka.nameLabel.getText(), "DETUNE");

    // The counter is attached before the value is set and the messages are pumped afterwards, so a
    // notice sent late through the message queue would be counted as well.
    NoticeCounter page (zelka);
    zelka.setValueAndText (30.9, juce::dontSendNotification);
    pumpPendingMessages();

    // 30.9 snaps to 31, and 31 - 24 gives the "+7" below.
    EXPECT_EQ (zelka.getValue(), 31.0);
    EXPECT_EQ (zelka.getValueLabel().getText(), "+7");
    EXPECT_EQ (zelka.getSecondLabel().getText(), "");
    EXPECT_EQ (page.count(), 0);
    EXPECT_FALSE (zelka.getPointerFlags().hasChanged());
}

TEST (DetuneSlider, ValueLabelMakesRoomForTheSecondRow)
{
    auto wendra = madeDetuneSlider<WendraDetuneSlider> (24.0);
    const auto expectInsideTheRing = [&wendra]
    {
        for (const auto* label : { &wendra->getValueLabel(), &wendra->getSecondLabel() })
        {
            const auto space = wendra->textSpaceFor (*label);
            // On failure ASSERT_TRUE leaves this lambda, so the next line does not read an empty
            // optional; the test itself goes on.
            ASSERT_TRUE (space.has_value());
            // Label bounds are whole pixels while the space is in fractions, so half a pixel is
            // allowed on each side.
            EXPECT_TRUE (space->expanded (0.5f).contains (label->getBounds().toFloat())) << label->getText();
        }
    };
    // The ring in the value area (13 from each side, its top at 30): one line on its middle at the
    // height its ring takes for a value, or the octave over its middle and the interval under it,
    // each on the ring's band there.
    EXPECT_EQ (wendra->getValueLabel().getBounds(), juce::Rectangle<int> (28, 45, 44, 26));
    EXPECT_EQ (wendra->getValueLabel().getFont().getHeight(), Dial::valueHeightIn (*wendra->valueRingSize()));
    expectInsideTheRing();
    wendra->setValueAndText (25.0, juce::dontSendNotification);
    // The two rows share the middle x = 50 and meet at y = 58: 43 + 15 is where the second label
    // starts, and 45 + 13 was the middle of the single line.
    EXPECT_EQ (wendra->getValueLabel().getBounds(), juce::Rectangle<int> (30, 43, 40, 15));
    EXPECT_EQ (wendra->getSecondLabel().getBounds(), juce::Rectangle<int> (27, 58, 46, 11));
    EXPECT_EQ (wendra->getSecondLabel().getText(), "MIN3");
    expectInsideTheRing();

    struct Case
    {
        double value;
        float fontHeight;
        int top;
    };

    // The short "0" of 64 and 67 gets the large font, and the interval names of 52 and 79 the
    // smaller one. At 80 a second row appears, so the value moves up from 40 to 30.
    for (const auto& c :
         { Case { 64, 40, 40 }, Case { 67, 40, 40 }, Case { 52, 25, 40 }, Case { 79, 25, 40 }, Case { 80, 40, 30 } })
    {
        auto tovin = madeTovin (c.value);
        EXPECT_EQ (tovin->getValueLabel().getFont().getHeight(), c.fontHeight) << c.value;
        EXPECT_EQ (tovin->getValueLabel().getY(), c.top) << c.value;
    }
}

TEST (DetuneSlider, ClicksStepAndAltResetsToTheCentre)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<DetuneSlider>()> make;
        float x;
        juce::ModifierKeys modifiers;
        double expected;
        int notices;
    };

    const auto alt = juce::ModifierKeys (juce::ModifierKeys::altModifier);
    // A click in the left half steps down and one in the right half up, by 1 for Wendra and by 4
    // for Tovin. From 124 the step would reach 128 and ends at 127; at 0 nothing changes, so no
    // notice is sent. Zelka does not step, and Tovin has no Alt reset: 100 goes to 104.
    const Case cases[] = {
        { "Wendra at 10, left", [] { return madeDetuneSlider<WendraDetuneSlider> (10); }, 20, {}, 9, 1 },
        { "Wendra at 10, right", [] { return madeDetuneSlider<WendraDetuneSlider> (10); }, 80, {}, 11, 1 },
        { "Wendra at 0, left", [] { return madeDetuneSlider<WendraDetuneSlider> (0); }, 20, {}, 0, 0 },
        { "Tovin at 124, right", [] { return madeTovin (124); }, 80, {}, 127, 1 },
        { "Tovin at 64, left", [] { return madeTovin (64); }, 20, {}, 60, 1 },
        { "Zelka at 10", [] { return madeDetuneSlider<ZelkaDetuneSlider> (10); }, 50, {}, 10, 0 },
        // The reset's notice arrives before the release, so no step follows.
        { "Zelka at 10, Alt", [] { return madeDetuneSlider<ZelkaDetuneSlider> (10); }, 50, alt, 24, 1 },
        { "Wendra at 10, Alt", [] { return madeDetuneSlider<WendraDetuneSlider> (10); }, 80, alt, 24, 1 },
        // Already at the centre nothing is notified, and the release steps as after a plain click.
        { "Wendra at 24, Alt", [] { return madeDetuneSlider<WendraDetuneSlider> (24); }, 80, alt, 25, 1 },
        { "Tovin at 100, Alt", [] { return madeTovin (100); }, 80, alt, 104, 1 },
    };

    for (const auto& c : cases)
    {
        auto slider = c.make();
        NoticeCounter page (*slider);
        click (*slider, { c.x, 30.0f }, c.modifiers);

        EXPECT_EQ (slider->getValue(), c.expected) << c.name;
        EXPECT_EQ (page.count(), c.notices) << c.name;

        // JUCE counts a control as disabled when its parent is, so both ways are tried, each on a
        // new slider. The value has to stay at its start, whatever the enabled case expects.
        for (auto how : { Disabling::itself, Disabling::parent })
        {
            auto disabled = c.make();
            const auto start = disabled->getValue();
            DisabledPage host (*disabled, how);
            click (*disabled, { c.x, 30.0f }, c.modifiers);
            EXPECT_EQ (disabled->getValue(), start) << c.name << " disabled";
        }
    }
}

TEST (DetuneSlider, ADragDoesNotStepAndTheZelkaDialAloneIsHit)
{
    auto wendra = madeDetuneSlider<WendraDetuneSlider> (10);
    // The drag begins in the right half, where a click would step from 10 to 11, so a value above
    // 11 comes from the drag. The pump afterwards gives a late step the chance to show.
    ControlGestures::drag (*wendra, { 80.0f, 50.0f }, { 80.0f, 10.0f });
    const auto dragged = wendra->getValue();
    EXPECT_GT (dragged, 11.0);
    pumpPendingMessages();
    EXPECT_EQ (wendra->getValue(), dragged);

    auto zelka = madeDetuneSlider<ZelkaDetuneSlider> (24);
    EXPECT_TRUE (zelka->hitTest (50, 33));
    EXPECT_FALSE (zelka->hitTest (3, 3)) << "outside the dial circle";
    EXPECT_FALSE (zelka->hitTest (50, 90)) << "on the caption";
}
