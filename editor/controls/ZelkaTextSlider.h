#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A slider that shows one text per integer value in a box, with its name under it. A click
    without drag on the left half steps the value down, on the right half up; dragging works as
    for a rotary slider. Only the value box takes clicks: the name lets them through. */
class ZelkaTextSlider : public juce::Slider, private juce::Slider::Listener
{
public:
    ZelkaTextSlider();
    ~ZelkaTextSlider() override;

    /** Puts `text` at `index`; a gap before it is filled with empty texts, so the text of each value
        stays at that value. A negative index does nothing. */
    void setItemText (int index, const juce::String& text);
    const juce::StringArray& getItemTexts() const { return texts; }

    /** Sets the value, then shows the text of the rounded resulting value. */
    void setValueAndText (double newValue, juce::NotificationType notification);

    /** Whether a line runs under the value text (on until switched off). */
    void setUnderline (bool shouldUnderline);

    /** Hides the name and gives the value box the whole height. */
    void setValueOnly();

    void setBoxColour (juce::Colour colour);
    void setValueTextColour (juce::Colour colour);
    /** Gives the value text back the look-and-feel's colours of each state. */
    void clearValueTextColour();
    /** The share of the width that the value box takes. */
    void setBoxWidthProportion (float proportion);
    void setStep (int newStep) { step = newStep; }

    juce::Label& getNameLabel() { return *nameLabel; }
    juce::Label& getValueLabel() { return *valueLabel; }

    /** The box and text colours that paint uses now (after hover, gesture and overrides). */
    juce::Colour getCurrentBoxColour() const;
    juce::Colour getCurrentValueTextColour() const;

    void resized() override;
    void paint (juce::Graphics& g) override;
    bool hitTest (int x, int y) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void showTextOf (double value);
    int stateColourId (int restingId, int overId, int activeId) const;
    juce::Rectangle<float> getBoxArea() const;

    std::unique_ptr<juce::Label> nameLabel;
    std::unique_ptr<juce::Label> valueLabel;
    juce::Path valueArea, leftHalf, rightHalf;
    float hover = 0.0f;
    float changedInGesture = 0.0f;
    bool hasValueTextColour = false;
    bool hasBoxColour = false;
    juce::Colour valueTextColour;
    juce::Colour boxColour;
    juce::StringArray texts;
    float nameDivisor = 2.0f;
    int step = 1;
    bool valueOnly = false;
    bool underline = true;
    float boxWidthProportion = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaTextSlider)
};
