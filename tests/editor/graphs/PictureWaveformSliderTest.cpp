// The picture waveform knobs of the Tovin synthesizer 2.0 and Wendra pages: the picture names and
// the embedded pictures behind them, click steps and Alt resets (none on a disabled knob), the
// value names, and the layouts of the two kinds of knob.

#include "editor/graphs/FittedPictures.h"
#include "editor/graphs/TovinSynth2WaveformSlider.h"
#include "editor/graphs/WendraWaveformSlider.h"
#include "editor/lookandfeel/TovinSynth2LookAndFeel.h"
#include "support/gui/ControlGestures.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
using ControlGestures::click;

/** A knob as a page sets it up: 0 to 127, 100 x 80, on a page with the Tovin 2.0 look. */
struct KnobOnTovinPage : juce::Component
{
    explicit KnobOnTovinPage (std::unique_ptr<PictureWaveformSlider> made)
        : knob (std::move (made))
    {
        setLookAndFeel (&lookAndFeel);
        setBounds (0, 0, 100, 80);
        knob->setRange (0.0, 127.0, 1.0);
        knob->setBounds (0, 0, 100, 80);
        addAndMakeVisible (*knob);
    }

    ~KnobOnTovinPage() override { setLookAndFeel (nullptr); }

    TovinSynth2LookAndFeel lookAndFeel;
    std::unique_ptr<PictureWaveformSlider> knob;
};

bool hasPicture (const juce::String& name)
{
    int size = -1;
    const auto* data = BinaryData::getNamedResource (name.toRawUTF8(), size);
    return data != nullptr && size > 0;
}

/** Pixels inside the ring (away from the crosshair) drawn in the colour of the picture. */
int picturePixels (KnobOnTovinPage& page)
{
    page.knob->mouseExit (mouseEventAt (*page.knob, {}));
    const auto image = page.knob->createComponentSnapshot (page.knob->getLocalBounds(), true, 1.0f);
    const auto ink = AppColourIds::find (page.lookAndFeel, AppColourIds::boxTextColourId);
    const auto body = AppColourIds::find (page.lookAndFeel, AppColourIds::boxColourId);
    // A picture pixel lies nearer the ink than the body it is drawn on, its anti-aliased edge too.
    const auto distance = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) +
               std::abs (a.getBlue() - b.getBlue());
    };
    int count = 0;

    // Both kinds centre their ring at about (50, 44) on 100 x 80; the crosshair is left out.
    for (int y = 33; y < 57; ++y)
        for (int x = 38; x < 62; ++x)
            if (std::abs (x - 50) > 1 && std::abs (y - 44.5) > 2 &&
                distance (image.getPixelAt (x, y), ink) < distance (image.getPixelAt (x, y), body))
                ++count;

    return count;
}
} // namespace

TEST (PictureWaveformSlider, PictureNamesByBankKindAndValue)
{
    TovinSynth2WaveformSlider tovin (0);
    tovin.setRange (0.0, 127.0, 0.0); // no interval: the name takes the value truncated

    struct Case
    {
        int bank;
        double value;
        const char* name;
        bool exists;
    };

    const Case cases[] = { { 0, 0, "ts2_WF11_png", true },     { 0, 10, "ts2_WF111_png", true },
                           { 8, 127, "ts2_WF9128_png", true }, { 8, 63.7, "ts2_WF964_png", true },
                           { 9, 0, "ts2_WF101_png", false },   { -1, 5, "ts2_WF06_png", false } };

    for (const auto& c : cases)
    {
        tovin.setWaveBank (c.bank);
        tovin.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (tovin.pictureName(), c.name);
        EXPECT_EQ (hasPicture (tovin.pictureName()), c.exists) << c.name;
    }

    const std::pair<int, const char*> kinds[] = {
        { 0, "wf1" }, { 1, "wf2" }, { 2, "lwf" }, { 3, "lwf" }, { -1, "lwf" }
    };

    for (const auto& [kind, prefix] : kinds)
    {
        WendraWaveformSlider wendra (kind);
        wendra.setRange (0.0, 127.0, 1.0);

        for (const auto value : { 0, 64, 127 })
        {
            wendra.setValue (value, juce::dontSendNotification);
            EXPECT_EQ (wendra.pictureName(), prefix + juce::String (value) + "_png");
            EXPECT_TRUE (hasPicture (wendra.pictureName())) << wendra.pictureName();
        }

        wendra.setRange (0.0, 200.0, 1.0);
        wendra.setValue (128, juce::dontSendNotification);
        EXPECT_EQ (wendra.pictureName(), "") << "no picture past 127";
    }
}

TEST (PictureWaveformSlider, TheRingShowsThePictureAndStaysEmptyWithout)
{
    KnobOnTovinPage tovin (std::make_unique<TovinSynth2WaveformSlider> (0));
    tovin.knob->setValue (40, juce::dontSendNotification);
    EXPECT_GT (picturePixels (tovin), 20);

    dynamic_cast<TovinSynth2WaveformSlider&> (*tovin.knob).setWaveBank (9);
    EXPECT_EQ (picturePixels (tovin), 0) << "no resource: everything but the picture";

    // The Wendra pictures keep their proportions, so less of the circle is drawn.
    KnobOnTovinPage wendra (std::make_unique<WendraWaveformSlider> (2));
    wendra.knob->setValue (40, juce::dontSendNotification);
    EXPECT_GT (picturePixels (wendra), 0);

    wendra.knob->setRange (0.0, 200.0, 1.0);
    wendra.knob->setValue (150, juce::dontSendNotification);
    EXPECT_EQ (picturePixels (wendra), 0) << "past the pictures";
}

TEST (PictureWaveformSlider, APictureIsKeptOnceAtTheSizeItIsDrawnForEveryKnob)
{
    // Two instruments' knobs on the same value: the second draws from what the first decoded.
    KnobOnTovinPage first (std::make_unique<WendraWaveformSlider> (2));
    KnobOnTovinPage second (std::make_unique<WendraWaveformSlider> (2));
    for (auto* page : { &first, &second })
        page->knob->setValue (41, juce::dontSendNotification);

    EXPECT_GT (picturePixels (first), 0);
    const auto afterFirst = FittedPictures::storedCount();
    EXPECT_GT (picturePixels (second), 0);
    EXPECT_EQ (FittedPictures::storedCount(), afterFirst);

    // A knob of a size nothing else draws at gets its own.
    first.knob->setSize (141, 113);
    first.knob->createComponentSnapshot (first.knob->getLocalBounds());
    EXPECT_EQ (FittedPictures::storedCount(), afterFirst + 1);

    // Kept at the size it is drawn (the picture itself is 1134 x 680); no picture, nothing kept.
    const auto kept =
        FittedPictures::fit (first.knob->pictureName(), { 0, 0, 60, 60 }, juce::RectanglePlacement::centred);
    ASSERT_TRUE (kept.mask.isValid());
    EXPECT_EQ (kept.mask.getBounds(), kept.bounds.withZeroOrigin());
    EXPECT_TRUE (juce::Rectangle<int> (0, 0, 60, 60).contains (kept.bounds));
    EXPECT_FALSE (FittedPictures::fit ("noSuchPicture_png", { 0, 0, 60, 60 }, {}).mask.isValid());
}

TEST (PictureWaveformSlider, ClicksStepOnlyWithoutAChangeAndNotOnADisabledKnob)
{
    struct Case
    {
        double start;
        float x;
        double expected;
    };

    const Case cases[] = { { 0, 20, 0 }, { 127, 80, 127 }, { 64, 20, 63 }, { 64, 80, 65 } };

    for (auto kind : { 0, 2 })
        for (const auto& c : cases)
        {
            KnobOnTovinPage page (kind == 0 ? std::unique_ptr<PictureWaveformSlider> (new TovinSynth2WaveformSlider (0))
                                            : std::unique_ptr<PictureWaveformSlider> (new WendraWaveformSlider (2)));
            page.knob->setValue (c.start, juce::dontSendNotification);
            NoticeCounter listener (*page.knob);
            click (*page.knob, { c.x, 40.0f });

            EXPECT_EQ (page.knob->getValue(), c.expected) << c.start << " at " << c.x;
            EXPECT_EQ (listener.count(), c.expected != c.start ? 1 : 0);
        }

    // A drag changes the value, and the release that ends it does not step as well.
    KnobOnTovinPage page (std::make_unique<WendraWaveformSlider> (0));
    page.knob->setValue (64, juce::dontSendNotification);
    ControlGestures::drag (*page.knob, { 80.0f, 40.0f }, { 80.0f, 20.0f });
    const auto dragged = page.knob->getValue();
    EXPECT_GT (dragged, 64.0);
    pumpPendingMessages();
    EXPECT_EQ (page.knob->getValue(), dragged);

    // Alt resets an enabled knob before the press; disabled, neither reset nor step.
    page.knob->setValue (64, juce::dontSendNotification);
    click (*page.knob, { 20.0f, 40.0f }, juce::ModifierKeys::altModifier);
    EXPECT_EQ (page.knob->getValue(), 0.0) << "the reset's notice is a change: no step after it";

    for (const auto how : { Disabling::itself, Disabling::parent })
    {
        page.knob->setEnabled (true);
        page.knob->setValue (64, juce::dontSendNotification);
        NoticeCounter listener (*page.knob);
        {
            DisabledPage disabled (*page.knob, how);
            click (*page.knob, { 80.0f, 40.0f }, juce::ModifierKeys::altModifier);
            click (*page.knob, { 80.0f, 40.0f });
        }
        EXPECT_EQ (page.knob->getValue(), 64.0);
        EXPECT_EQ (listener.count(), 0);
        page.addAndMakeVisible (*page.knob);
    }
}

TEST (PictureWaveformSlider, ValueNamesAreKeptButGivenNoPlace)
{
    KnobOnTovinPage page (std::make_unique<TovinSynth2WaveformSlider> (0));
    auto& knob = *page.knob;

    for (const auto* name : { "Saw", "Square", "Triangle" })
        knob.setValueName (knob.getValueTexts().size(), name);

    knob.setValueName (-1, "never");
    knob.setValueShowingName (1.5, juce::dontSendNotification);
    EXPECT_EQ (knob.getValueLabel().getText(), "Triangle") << "rounded, halves to even";

    knob.setValueShowingName (5, juce::dontSendNotification);
    EXPECT_EQ (knob.getValueLabel().getText(), "");
    EXPECT_TRUE (knob.getValueLabel().getBounds().isEmpty());

    knob.setLabelFontScale (0.15);
    EXPECT_FLOAT_EQ (knob.getValueLabel().getFont().getHeight(), 12.0f);
    EXPECT_EQ (knob.nameLabel.getText(), "Cutoff");
}

TEST (PictureWaveformSlider, TheLfoKindHasItsOwnNameLayout)
{
    struct Case
    {
        std::function<PictureWaveformSlider*()> make;
        juce::Rectangle<int> name;
        float fontHeight;
    };

    // Rounded edges for the wave knobs, truncated ones for the LFO knob; the wave knobs' names,
    // a tenth of the 80 px knob, are raised to the smallest text.
    const Case cases[] = {
        { [] { return new TovinSynth2WaveformSlider (0); }, { 5, 3, 90, 12 }, 9.0f },
        { [] { return new WendraWaveformSlider (1); }, { 5, 3, 90, 12 }, 9.0f },
        { [] { return new WendraWaveformSlider (2); }, { 5, 5, 90, 16 }, 12.0f },
        { [] { return new WendraWaveformSlider (3); }, { 5, 3, 90, 12 }, 9.0f },
    };

    for (const auto& c : cases)
    {
        KnobOnTovinPage page (std::unique_ptr<PictureWaveformSlider> (c.make()));
        EXPECT_EQ (page.knob->nameLabel.getBounds(), c.name);
        EXPECT_FLOAT_EQ (page.knob->nameLabel.getFont().getHeight(), c.fontHeight);
        EXPECT_TRUE (page.knob->hitTest (1, 1));
    }

    // An empty knob lays out and paints.
    KnobOnTovinPage empty (std::make_unique<WendraWaveformSlider> (2));
    empty.knob->setBounds (0, 0, 0, 0);
    juce::Image image (juce::Image::ARGB, 1, 1, true);
    juce::Graphics g (image);
    empty.knob->paintEntireComponent (g, false);
}
