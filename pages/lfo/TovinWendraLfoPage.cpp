/*
 * Builds an LFO page out of one Rules record, which decides the controllers, the kind of trigger
 * mode control and whether there is a depth. User moves arrive in the slider and button callbacks
 * and go out as controller values, while setUiVal places received values silently, so nothing is
 * sent back. The rate's texts and caption depend on the clock sync flag and, for LFO 2, on the
 * half in which the rate lies. setClockSync and updateRateCaption both write that caption and
 * between them keep it matched to the knob.
 */
#include "pages/lfo/TovinWendraLfoPage.h"

#include "pages/device/TovinWendraSoundCodes.h"

namespace
{
namespace Codes = TovinWendraSoundCodes;

// JUCE radio groups only link buttons that share a parent, so another component can use the same
// number without the two groups affecting each other.
constexpr int modeGroup = 1;
} // namespace

// Keeps pageRules by reference, so the record has to outlive the page.
TovinWendraLfoPage::TovinWendraLfoPage (TovinWendraFrame& owner, int number, const Rules& pageRules)
    : TovinWendraSoundPage (owner, number, pageRules.sendSource, "TovinWendraLfoPage")
    , rules (pageRules)
    , lfoLabel (pageRules.circleText)
{
    setCaption (rateSlider, "RATE");
    rateSlider.setRange (0.0, 127.0, 1.0);
    fillRateTexts();
    rateSlider.setValueAndText (0.0, juce::dontSendNotification);
    addAndMakeVisible (rateSlider);

    if (hasDepth())
    {
        setUpBox (depthSlider, "DEPTH", -63.0, 63.0);
        addAndMakeVisible (depthSlider);
    }

    setCaption (shapeSlider, "SHAPE");
    shapeSlider.setRange (0.0, 127.0, 1.0);
    shapeSlider.setValueShowingName (0.0, juce::dontSendNotification);
    addAndMakeVisible (shapeSlider);

    if (rules.modeButtons)
    {
        modeLabel.setText ("MODE", juce::dontSendNotification);
        modeLabel.setFont (juce::Font (8.0f));
        modeLabel.setJustificationType (juce::Justification::centred);
        modeLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xff666666));
        modeLabel.setEditable (false);
        addAndMakeVisible (modeLabel);

        for (auto* button : { &retrigButton, &freeButton, &singleButton })
        {
            button->setName (button->getButtonText());
            button->setClickingTogglesState (true);
            button->setRadioGroupId (modeGroup);
            button->addListener (this);
            addAndMakeVisible (*button);
        }
        retrigButton.setToggleState (true, juce::dontSendNotification);
    }
    else
    {
        setCaption (modeSlider, "MODE");
        modeSlider.setRange (0.0, 2.0, 1.0);
        for (int i = 0; i < 3; ++i)
            modeSlider.setTextForValue (i, juce::StringArray { "RTRG", "FREE", "SNGL" }[i]);
        modeSlider.setValueAndText (0.0, juce::dontSendNotification);
        addAndMakeVisible (modeSlider);
    }

    // All four sliders are registered, even a depth or mode slider that this model doesn't show,
    // as a hidden one gets no user moves. The casts give the braced list a single element type.
    for (juce::Slider* slider : { (juce::Slider*) &rateSlider, (juce::Slider*) &depthSlider,
                                  (juce::Slider*) &shapeSlider, (juce::Slider*) &modeSlider })
        slider->addListener (this);

    // Added after the sliders and buttons so that it is drawn over them: it sits in the middle of
    // the page, where their areas meet.
    addAndMakeVisible (lfoLabel);
    addCornerMask();
}

TovinWendraLfoPage::~TovinWendraLfoPage() = default;

// The texts are stored per value, so this must run again whenever clockSync changes.
void TovinWendraLfoPage::fillRateTexts()
{
    for (int value = 0; value < 128; ++value)
        rateSlider.setTextForValue (value, Codes::lfoRateText (value, rules.secondLfo, clockSync));
}

void TovinWendraLfoPage::setRateCaption (const juce::String& caption)
{
    rateSlider.nameLabel.setText (caption, juce::dontSendNotification);
}

void TovinWendraLfoPage::setClockSync (bool synced)
{
    const auto value = (int) rateSlider.getValue();
    clockSync = synced;

    // LFO 2 at rate 70 keeps FREQ DIV whichever way the switch goes, while at 40 it changes
    // between CLOCK DIV and RATE.
    if (rules.secondLfo && value >= 64)
        setRateCaption ("FREQ DIV");
    else
        setRateCaption (synced ? "CLOCK DIV" : "RATE");

    // Must follow the change of clockSync, which fillRateTexts reads. Putting the same value back
    // then shows its new text without sending the rate.
    fillRateTexts();
    rateSlider.setValueAndText (value, juce::dontSendNotification);
}

void TovinWendraLfoPage::updateRateCaption (int value)
{
    if (!rules.secondLfo)
        return;

    // Writes the caption only on a crossing. From 60 to 70 the two tests differ and FREQ DIV
    // appears; from 70 to 80 they agree and nothing is written. A sync change in between is
    // covered by setClockSync.
    if ((lastRateValue < 64) != (value < 64))
        setRateCaption (value >= 64 ? "FREQ DIV" : (clockSync ? "CLOCK DIV" : "RATE"));
    lastRateValue = value;
}

void TovinWendraLfoPage::sliderValueChanged (juce::Slider* slider)
{
    const auto value = (int) slider->getValue();

    if (slider == &rateSlider)
    {
        updateRateCaption (value);
        sendController (rules.rateController, value);
    }
    else if (slider == &depthSlider)
        sendController (rules.depthController, Codes::signedCode (value));
    else if (slider == &shapeSlider)
        sendController (rules.shapeController, value);
    else if (slider == &modeSlider)
        sendMode (Codes::wendraTriggerModeCode (value));
}

void TovinWendraLfoPage::buttonClicked (juce::Button* button)
{
    // The radio group also reports the button it switches off; only the one that is on speaks, so
    // a change of mode sends the new mode alone.
    const juce::Button* const buttons[] = { &retrigButton, &freeButton, &singleButton };
    // The position in the button list also picks the code, so both arrays must keep the same
    // order.
    for (size_t i = 0; i < 3; ++i)
        if (button == buttons[i] && button->getToggleState())
            sendMode (Codes::triggerButtonCodes[i]);
}

void TovinWendraLfoPage::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    const auto controller = message.getControllerNumber();
    const auto value = message.getControllerValue();

    if (controller == rules.rateController)
    {
        rateSlider.setValueAndText (value, juce::dontSendNotification);
        // The silent set above does not reach sliderValueChanged, so the caption has to be updated
        // here.
        updateRateCaption (value);
    }
    else if (hasDepth() && controller == rules.depthController)
        depthSlider.setValueAndRefresh (Codes::signedFromCode (value), juce::dontSendNotification);
    else if (controller == rules.shapeController)
        shapeSlider.setValueShowingName (value, juce::dontSendNotification);
    else if (controller == rules.modeController)
    {
        const auto mode = Codes::triggerModeOf (value);
        // Turning one button on makes the radio group turn the others off. A mode other than 0 or
        // 1 lands on the single button.
        if (rules.modeButtons)
            (mode == 0   ? retrigButton
             : mode == 1 ? freeButton
                         : singleButton)
                .setToggleState (true, juce::dontSendNotification);
        else
            modeSlider.setValueAndText (mode, juce::dontSendNotification);
    }
}

void TovinWendraLfoPage::resized()
{
    const auto w = getWidth(), h = getHeight();
    // An eighth of the height. Before rounding, a height of 256 gives a unit of 32, a top of 128,
    // and a circle of radius 24 and side 48.
    const auto unit = (float) h * 0.125f;
    const auto top = roundEven (4.0f * unit);
    const auto left = roundEven ((float) w * 0.5f);
    const auto radius = roundEven (0.75f * unit);
    const auto side = roundEven (1.5f * unit);
    // The right and lower parts take what rounding leaves, and jmax keeps a tiny page from giving
    // them a negative size.
    const auto right = juce::jmax (0, w - left), bottom = juce::jmax (0, h - top);

    lfoLabel.setBounds (w / 2 - radius, h / 2 - radius, side, side);
    rateSlider.setBounds (0, 0, left, top);
    shapeSlider.setBounds (0, top, left, bottom);

    if (rules.modeButtons)
    {
        modeLabel.setBounds (left, 0, right, top / 2);
        modeLabel.setFont (juce::Font (0.15f * (float) top));
        retrigButton.setBounds (left, top / 2, right, top - top / 2);
        // The last button takes the remainder instead of a second half, so odd heights leave no
        // gap: a bottom of 25 gives 12 here and 13 below.
        freeButton.setBounds (left, top, right, bottom / 2);
        singleButton.setBounds (left, top + bottom / 2, right, bottom - bottom / 2);
    }
    else
    {
        depthSlider.setBounds (left, 0, right, top);
        modeSlider.setBounds (left, top, right, bottom);
    }

    placeCornerMask();
}
