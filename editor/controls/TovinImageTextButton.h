#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A picture button of the Tovin look, with an optional caption under the picture. The picture is
    a stencil filled with the state's ink. Clicks toggle it unless the owner turns that off. */
class TovinImageTextButton : public juce::Button
{
public:
    TovinImageTextButton (const juce::String& caption, const juce::Image& picture);
    /** With the embedded picture of that resource name, decoded when the button is first painted:
        a strip of picture buttons that only one layout shows costs nothing in the others. */
    TovinImageTextButton (const juce::String& caption, const char* embeddedPictureName);

    void setLabelText (const juce::String& newText);
    void setImage (const juce::Image& newPicture);
    const juce::Image& getImage() const { return picture; }
    /** Pixels taken off each side of the picture's area. */
    void setImagePadding (float inset);

    const juce::Label& getCaptionLabel() const { return captionLabel; }
    /** The caption's text height as a share of the button's. */
    static constexpr float captionHeightShare = 0.15f;
    /** Where the picture is fitted: the middle 60 % without a caption, else a band across the
        full width from 20 % to 60 % of the height. */
    juce::Rectangle<int> getPictureArea() const;

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
    void resized() override;

private:
    juce::Label captionLabel;
    juce::Image picture;
    const char* pictureToDecode = nullptr;
    float imageInset = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinImageTextButton)
};
