// Where the controls of the Zelka oscillator pages go, in the small and the normal layout.

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "editor/layout/ProportionalLayout.h"
#include "editor/layout/SmallestText.h"
#include "pages/oscillator/ZelkaOscPages.h"

#include <cmath>

namespace
{
/** A cell of the small layout's 16 x 36 grid. */
struct ZelkaOscCell
{
    juce::Component* component;
    double x, y, width, height;
};

/** Edges of the normal layout in fifths of the width (left, right) and twelfths of the height
    (top, bottom). */
struct Edges
{
    juce::Component* component;
    float left, right, top, bottom;
};

/** Halves go to the even neighbour. */
int nearest (float value) { return (int) std::nearbyint (value); }
} // namespace

void ZelkaWaveOscPage::resized()
{
    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
        layOutSmall();
    else
        layOutNormal();
}

void ZelkaWaveOscPage::layOutSmall()
{
    auto& c = controls;
    const ZelkaOscCell cells[] {
        { &c.title, 0, 0, 14, 4 },        { &c.bank1, 2, 5, 4, 4 },         { &c.wave1, 2, 9, 4, 8 },
        { &c.tune1, 0, 18, 4, 6 },        { &c.fine1, 4, 18, 4, 6 },        { &c.wavMod1, 1, 24, 5, 4 },
        { &c.mode, 6, 24, 4, 4 },         { &c.wavMod2, 10, 24, 5, 4 },     { &c.mix, 6, 11, 4, 6 },
        { &c.spread, 2, 29, 4, 6 },       { &c.oscMod, 6, 29, 4, 6 },       { &c.glide, 10, 29, 4, 6 },
        { &c.bank2, 10, 5, 4, 4 },        { &c.wave2, 10, 9, 4, 8 },        { &c.tune2, 8, 18, 3.25, 6 },
        { &c.fine2, 12.75, 18, 3.25, 6 }, { c.freeMode.get(), 7, 4, 2, 6 },
    };

    ProportionalLayout layout (36, 16);
    for (const auto& cell : cells)
        if (cell.component != nullptr)
            layout.addItem (*cell.component, cell.x, cell.y, cell.width, cell.height);

    // "%" in the gap between "Tune2" and "Fine2": the 5S's button level with the dial's middle.
    if (variant.fiveS)
        layout.addItem (*c.percent, 11.25, 19, 1.5, 2);
    else
        layout.addItem (*c.percent, 11.25, 18, 1.5, 6);

    layout.performLayout (getLocalBounds());
    c.title.showSmall (link.getLook());
}

void ZelkaWaveOscPage::layOutNormal()
{
    auto& c = controls;
    const auto width = getWidth(), height = getHeight();
    const auto w = (float) width / 5.0f, u = (float) height / 12.0f;

    const Edges edges[] {
        { &c.title, 0, 0.5f, 0, 1 },
        { &c.bank1, 0.5f, 1.5f, 0.5f, 2.5f },
        { &c.bank2, 3.5f, 4.5f, 0.5f, 2.5f },
        { &c.spread, 1.7f, 2.3f, 0.5f, 3.5f },
        { &c.glide, 2.7f, 3.3f, 0.5f, 3.5f },
        { c.freeMode.get(), 2.3f, 2.7f, 0.5f, 3.5f },
        { &c.wave1, 0.5f, 1.5f, 2.5f, 6.5f },
        { &c.wave2, 3.5f, 4.5f, 2.5f, 6.5f },
        { &c.mix, 1.5f, 3.5f, 3.5f, 6.5f },
        { &c.wavMod1, 0.5f, 1.5f, 7, 9 },
        { &c.mode, 2, 3, 7, 9 },
        { &c.wavMod2, 3.5f, 4.5f, 7, 9 },
        { &c.tune1, 0, 1, 9, 12 },
        { &c.fine1, 1, 2, 9, 12 },
        { &c.oscMod, 2, 3, 9, 12 },
        { &c.tune2, 3.1f, 3.8f, 9, 12 },
        { &c.fine2, 4.2f, 4.9f, 9, 12 },
    };

    for (const auto& e : edges)
        if (e.component != nullptr)
            e.component->setBounds (juce::Rectangle<int>::leftTopRightBottom (
                nearest (e.left * w), nearest (e.top * u), nearest (e.right * w), nearest (e.bottom * u)));

    // "%" in the gap between "Tune2" and "Fine2": on the 5S a text button of a twelfth of the
    // height, half way down the dial of "Tune2"; on the 8 an LED down the knobs' row.
    const auto gap = juce::Range<int> (c.tune2.getRight(), c.fine2.getX());
    if (variant.fiveS)
    {
        const auto buttonHeight = height / 12;
        const auto buttonWidth = juce::jmin (
            gap.getLength(),
            getLookAndFeel().getTextButtonWidthToFitText (static_cast<juce::TextButton&> (*c.percent), buttonHeight));
        const auto centre =
            juce::Point<int> ((gap.getStart() + gap.getEnd()) / 2, c.tune2.getY() + c.tune2.nameLabel.getY() / 2);
        c.percent->setBounds (juce::Rectangle<int> (buttonWidth, buttonHeight).withCentre (centre));
    }
    else
    {
        const auto side = juce::jmin (gap.getLength(), (int) ((float) width * 0.3f / 5.0f));
        const auto left = gap.getStart() + (gap.getLength() - side) / 2;
        c.percent->setBounds (juce::Rectangle<int>::leftTopRightBottom (left, nearest (9 * u), left + side, height));
    }

    const auto border = juce::roundToInt (8.0f * TovinAppLayoutHelper::getInstance()->getEdgeWidth());
    c.title.setJustificationType (juce::Justification::bottomLeft);
    c.title.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    c.title.setBorderSize ({ 0, border, 0, border });
    c.title.setFont (link.getLook().font.withHeight (juce::jmax (smallestTextHeight, (float) nearest (u) * 0.5f)));
}

juce::Line<float> ZelkaWaveOscPage::percentLine() const
{
    // From "%" to the middle of "Tune2": on the 5S through the button's centre, on the 8 a third
    // down the LED.
    const auto percent = controls.percent->getBounds().toFloat();
    const auto y = variant.fiveS ? percent.getCentreY() : percent.getY() + percent.getHeight() / 3.0f;
    return { percent.getCentreX(), y, (float) controls.tune2.getBounds().getCentreX(), y };
}

void ZelkaWaveOscPage::paint (juce::Graphics& g)
{
    paintSoundPanel (g, *this);

    if (controls.percent->isVisible())
    {
        g.setColour (AppColourIds::find (getLookAndFeel(), AppColourIds::frameLineColourId));
        g.drawLine (percentLine(), 1.5f);
    }
}
