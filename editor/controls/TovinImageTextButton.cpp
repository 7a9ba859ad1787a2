/*
 * Paints a toggle with a stencilled picture above a caption, or a centred picture when the caption
 * is empty. The picture is either handed over as an image or named and decoded at the first paint,
 * so creating the button costs no decoding. Each paint takes fill and ink from the current state
 * and passes the ink to the caption label, which draws itself afterwards.
 */
#include "editor/controls/TovinImageTextButton.h"

#include "editor/controls/BoxDrawing.h"
#include "editor/controls/ButtonLooks.h"
#include "editor/controls/ControlInteraction.h"
#include "editor/lookandfeel/FlatSquareButton.h"
#include "editor/lookandfeel/LookAndFeelResources.h"

#include <utility>

TovinImageTextButton::TovinImageTextButton (const juce::String& caption, const juce::Image& pictureToShow)
    : juce::Button ("TovinImageTextButton")
    , picture (pictureToShow)
{
    ControlInteraction::setUpShowingLabel (captionLabel,
                                           ButtonLooks::colourOf (*this, AppColourIds::buttonOffInkColourId));
    captionLabel.setText (caption, juce::dontSendNotification);
    addAndMakeVisible (captionLabel);
    setClickingTogglesState (true);
}

TovinImageTextButton::TovinImageTextButton (const juce::String& caption, const char* embeddedPictureName)
    : TovinImageTextButton (caption, juce::Image())
{
    // Only the pointer is kept, so the name must stay valid until the first paint; a string
    // literal does.
    pictureToDecode = embeddedPictureName;
}

void TovinImageTextButton::setLabelText (const juce::String& newText)
{
    captionLabel.setText (newText, juce::dontSendNotification);
    // The picture's area depends on whether the caption is empty, so the button itself must be
    // redrawn, not just the label.
    repaint();
}

void TovinImageTextButton::setImage (const juce::Image& newPicture)
{
    picture = newPicture;
    // Drops a name still waiting to be decoded, which would otherwise replace the new picture at
    // the next paint.
    pictureToDecode = nullptr;
    repaint();
}

void TovinImageTextButton::setImagePadding (float inset)
{
    imageInset = inset;
    repaint();
}

juce::Rectangle<int> TovinImageTextButton::getPictureArea() const
{
    const auto width = (float) getWidth(), height = (float) getHeight(), inset = imageInset;

    // On a 100 by 100 button with an inset of 5, the picture gets 50 by 50 at 25, 25 without a
    // caption, and 100 by 30 at 0, 25 with one. With a caption, an inset of a fifth of the height
    // leaves the picture no height.
    if (captionLabel.getText().isEmpty())
        return { juce::roundToInt (0.2f * width + inset), juce::roundToInt (0.2f * height + inset),
                 juce::roundToInt (0.6f * width - 2.0f * inset), juce::roundToInt (0.6f * height - 2.0f * inset) };

    return { 0, juce::roundToInt (0.2f * height + inset), getWidth(), juce::roundToInt (0.4f * height - 2.0f * inset) };
}

void TovinImageTextButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    using namespace ButtonLooks;
    const auto [fill, ink] = tovinCaptionedLooks.of (rowOf (*this, isHighlighted, isDown));
    const auto inkColour = colourOf (*this, ink);
    // The exchange clears the name as it is used, so the decoding happens once and later paints
    // reuse the picture.
    if (pictureToDecode != nullptr)
        picture = LookAndFeelResources::namedPicture (std::exchange (pictureToDecode, nullptr));

    FlatSquareButton::draw (g, *this, colourOf (*this, fill), colourOf (*this, frameLineColourId),
                            juce::PathStrokeType (1.0f));
    captionLabel.setColour (juce::Label::textColourId, inkColour);

    // A picture as wide as the button stays inside the frame.
    juce::Graphics::ScopedSaveState insideFrame (g);
    g.reduceClipRegion (getLocalBounds().reduced (1));
    drawStencil (g, picture, getPictureArea(), inkColour);
}

void TovinImageTextButton::resized()
{
    captionLabel.setFont (juce::Font (captionHeightShare * (float) getHeight()));
    captionLabel.setBounds (BoxDrawing::roundedPart (getLocalBounds(), 0.05, 0.7, 0.9, 0.2));
}
