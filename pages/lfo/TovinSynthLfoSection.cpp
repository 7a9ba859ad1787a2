/*
 * Turns one LFO's buttons and sliders into controllers and shows the controllers that come in.
 * Shape and invert are two controls for a single controller: shapeIndex points into a table in
 * which plain and inverted shapes are separate entries, each with its code and its button. Clicks
 * go through buttonClicked, which updates the state and sends; setUiVal updates the same state
 * from the device. The sync controller also carries the delay's sync, so the page remembers that
 * half and sends it along with its own.
 */
#include "pages/lfo/TovinSynthLfoSection.h"

#include "frames/device/TovinSynthRouting.h"
#include "pages/TovinSynthPictures.h"
#include "pages/device/TovinSynthPageCodes.h"

namespace SynthCodes = TovinSynthPageCodes;

namespace
{

// The order has to match the buttons and SynthCodes::destinationCodes, as all three share one
// index.
const char* const destinationNames[] = { "AMP", "FRQ", "CUT", "FM", "MIX", "PWM" };
constexpr int sawButton = 2;
// The group ids differ so that choosing a shape does not clear the destination; JUCE takes 0 as no
// group.
constexpr int shapeGroup = 1, destinationGroup = 2;
} // namespace

TovinSynthLfoSection::TovinSynthLfoSection (TovinSynthSection& frame, int number)
    : TovinSynthPage (frame, number, TovinSynthRouting::lfoBit, "TovinSynthLfoSection")
{
    addCaption (titleLabel, "LFO", titleColour);
    addCaption (shapeLabel, "SHAPE", pageColour);
    addCaption (destinationLabel, "DESTINATION", pageColour);
    addCaption (syncLabel, "SYNC", titleColour);

    const auto pictures = TovinSynthPictures::lfoShapes();
    for (size_t i = 0; i < shapeButtons.size(); ++i)
    {
        auto& button = shapeButtons[i];
        button = std::make_unique<TovinCircleImageButton> (pictures[i]);
        button->setClickingTogglesState (true);
        button->setRadioGroupId (shapeGroup);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    shapeButtons[0]->setToggleState (true, juce::dontSendNotification);
    // Sets the pictures for the plain shapes, which the saw needs from the start because its
    // picture is flipped then.
    showInverted (false);

    rateSlider.nameLabel.setText ("RATE", juce::dontSendNotification);
    rateSlider.setRange (0.0, 127.0, 1.0);
    // Each of the 128 rates gets its own text, so the slider shows names in place of bare numbers.
    for (int rate = 0; rate < 128; ++rate)
        rateSlider.setTextForValue (rate, SynthCodes::rateText (rate));
    rateSlider.addListener (this);
    addAndMakeVisible (rateSlider);
    showRate (0);

    depthBox.nameLabel.setText ("DEPTH", juce::dontSendNotification);
    depthBox.setRange (0.0, 127.0, 1.0);
    depthBox.addListener (this);
    addAndMakeVisible (depthBox);

    for (size_t i = 0; i < destinationButtons.size(); ++i)
    {
        auto& button = destinationButtons[i];
        button.setButtonText (destinationNames[i]);
        button.setClickingTogglesState (true);
        button.setRadioGroupId (destinationGroup);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (pageColour));
        button.addListener (this);
        addAndMakeVisible (button);
    }
    destinationButtons[0].setToggleState (true, juce::dontSendNotification);

    // These two join no radio group, so each click turns them on or off by themselves.
    for (auto* button : { &invertButton, &syncButton })
    {
        button->setClickingTogglesState (true);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
}

TovinSynthLfoSection::~TovinSynthLfoSection() = default;

// Gives the position of a shape button, or -1, which buttonClicked uses to tell the shapes from
// the other buttons.
int TovinSynthLfoSection::indexOf (const juce::Button* button) const
{
    for (size_t i = 0; i < shapeButtons.size(); ++i)
        if (button == shapeButtons[i].get())
            return (int) i;
    return -1;
}

// Text height and click step depend on the rate, so this has to follow a change from the user as
// well as one from the device.
void TovinSynthLfoSection::showRate (int rate)
{
    const auto style = SynthCodes::rateStyleOf (rate);
    rateSlider.setValueTextHeight (style.textHeight);
    rateSlider.setClickStep (style.clickStep);
}

// Changes the looks alone: it neither sends nor moves shapeIndex. With false the saw is flipped
// and the other three are not; with true it is the reverse.
void TovinSynthLfoSection::showInverted (bool inverted)
{
    invertButton.setToggleState (inverted, juce::dontSendNotification);
    // Sine, triangle and pulse turn over with the invert switch; the saw picture falls the other way.
    for (size_t i = 0; i < shapeButtons.size(); ++i)
        shapeButtons[i]->setFlipped ((int) i == sawButton ? !inverted : inverted);
}

void TovinSynthLfoSection::showSync (bool on)
{
    syncButton.setToggleState (on, juce::dontSendNotification);
    syncButton.setButtonText (on ? "AUTO" : "OFF");
}

// Swaps the current shape for its partner and sends it. Calling it twice would send twice, so
// setUiVal uses showInverted instead.
void TovinSynthLfoSection::invertCurrentShape()
{
    shapeIndex = SynthCodes::invertedPartnerOf (shapeIndex);
    sendController (SynthCodes::Cc::lfoShape, SynthCodes::shapes[(size_t) shapeIndex].code);
}

void TovinSynthLfoSection::sliderValueChanged (juce::Slider* slider)
{
    const auto value = (int) slider->getValue();

    if (slider == &rateSlider)
    {
        sendController (SynthCodes::Cc::lfoRate, value);
        showRate (value);
    }
    else if (slider == &depthBox)
    {
        sendController (SynthCodes::Cc::lfoDepth, value);
    }
}

void TovinSynthLfoSection::buttonClicked (juce::Button* button)
{
    // A radio click reports the button that goes off first; only the one left on sends.
    if (const auto shape = indexOf (button); shape >= 0)
    {
        // This runs for the button going off as well, but the one left on reports last, so
        // shapeIndex ends on the chosen shape.
        shapeIndex = SynthCodes::shapeIndexOf (shape, invertButton.getToggleState());
        if (button->getToggleState())
            sendController (SynthCodes::Cc::lfoShape, SynthCodes::shapes[(size_t) shapeIndex].code);
        return;
    }

    // The toggle test drops the report of the destination that goes off, so one choice sends one
    // controller.
    for (size_t i = 0; i < destinationButtons.size(); ++i)
        if (button == &destinationButtons[i] && button->getToggleState())
            sendController (SynthCodes::Cc::lfoDestination, SynthCodes::destinationCodes[i]);

    if (button == &invertButton)
    {
        // The click has already changed the toggle, so the pictures take the new state, while
        // shapeIndex still holds the old shape for invertCurrentShape to swap.
        showInverted (invertButton.getToggleState());
        invertCurrentShape();
    }
    else if (button == &syncButton)
    {
        const auto on = syncButton.getToggleState();
        showSync (on);
        // Both sync states go out in one value; without the remembered delay half, switching the
        // LFO's sync could change the delay's.
        sendController (SynthCodes::Cc::sync, SynthCodes::syncCode ({ on, delaySyncOn }));
    }
}

void TovinSynthLfoSection::setUiVal (const juce::MidiMessage& message, int source)
{
    // This page also passes the source to its test, so it can ignore a controller that the filter
    // page would show.
    if (logsMakerSysEx (message) || !isShownControlChange (message, source))
        return;

    const auto value = message.getControllerValue();

    switch (message.getControllerNumber())
    {
        case SynthCodes::Cc::lfoRate:
            rateSlider.setValueAndText (value);
            showRate (value);
            break;
        case SynthCodes::Cc::lfoDepth:
            depthBox.setValueAndRefresh (value, juce::dontSendNotification);
            break;
        case SynthCodes::Cc::lfoDestination:
            // bandOf turns a stretch of values into one button index, so values other than the
            // exact codes light a button too. JUCE turns off the rest of the radio group.
            destinationButtons[(size_t) SynthCodes::bandOf (value, SynthCodes::destinationBands)].setToggleState (
                true, juce::dontSendNotification);
            break;
        case SynthCodes::Cc::lfoShape:
        {
            // The table entry found here tells both which button to light and whether the shape is
            // inverted.
            shapeIndex = SynthCodes::bandOf (value, SynthCodes::shapeBands);
            const auto& shape = SynthCodes::shapes[(size_t) shapeIndex];
            // The pictures are flipped when the state differs, and nothing is sent, as the device
            // already has this shape.
            if (shape.inverted != invertButton.getToggleState())
                showInverted (shape.inverted);
            shapeButtons[(size_t) shape.button]->setToggleState (true, juce::dontSendNotification);
            break;
        }
        case SynthCodes::Cc::sync:
            // A value that stands for no pair leaves both sync states as they were.
            if (const auto pair = SynthCodes::syncPairOf (value))
            {
                showSync (pair->lfo);
                // Kept for the next click on the sync button, which has to send the delay's state
                // as well.
                delaySyncOn = pair->delay;
            }
            break;
        default:
            break;
    }
}

void TovinSynthLfoSection::resized()
{
    const auto w = getWidth(), h = getHeight();
    // A height of 260 gives r = 20: two caption rows, shapes from 40 to 180 and the sliders from
    // 180 down to 260.
    const auto r = QVT_Shared::roundHalfEven (h / 13.0);
    const auto half = QVT_Shared::roundHalfEven (w / 2.0);
    const auto quarter = half / 2;
    const auto shapeRow = 7 * r / 2;
    const auto t = (h - 2 * r) / 3;
    const auto x75 = QVT_Shared::roundHalfEven (0.75 * w), x875 = QVT_Shared::roundHalfEven (0.875 * w),
               x375 = QVT_Shared::roundHalfEven (0.375 * w);
    // Rounding can ask for more than there is: a height of 7 gives r = 1, and 7 - 9 would be a
    // height of -2, so sizes stop at 0.
    const auto bounds = [] (juce::Component& c, int x, int y, int width, int height)
    { c.setBounds (x, y, juce::jmax (0, width), juce::jmax (0, height)); };

    bounds (titleLabel, 0, 0, x75, r);
    bounds (syncLabel, x75, 0, x875 - x75, r);
    bounds (syncButton, x875, 0, w - x875, r);
    bounds (shapeLabel, 0, r, x375, r);
    bounds (invertButton, x375, r, half - x375, r);
    bounds (destinationLabel, half, r, w - half, r);

    bounds (*shapeButtons[0], 0, 2 * r, quarter, shapeRow);
    bounds (*shapeButtons[1], quarter, 2 * r, half - quarter, shapeRow);
    // The second row takes what the halving leaves: with r = 21, shapeRow is 73 and this row is
    // 74, so the shapes end exactly at 9 * r.
    bounds (*shapeButtons[2], 0, 2 * r + shapeRow, quarter, 7 * r - shapeRow);
    bounds (*shapeButtons[3], quarter, 2 * r + shapeRow, half - quarter, 7 * r - shapeRow);
    bounds (rateSlider, 0, 9 * r, quarter, h - 9 * r);
    bounds (depthBox, quarter, 9 * r, half - quarter, h - 9 * r);

    // AMP, CUT, MIX down the left column; FRQ, FM, PWM down the right; the last row takes the rest.
    const auto column = (w - half) / 2;
    for (size_t i = 0; i < destinationButtons.size(); ++i)
    {
        // Index 3, "FM", gives row 1 and the right column: with a width of 400 that is x = 200 +
        // 100 = 300.
        const auto row = (int) i / 2, x = half + ((int) i % 2) * column;
        const auto width = (int) i % 2 == 0 ? column : w - half - column;
        // At a height of 260, t is 73, so the last row gets 260 - 40 - 146 = 74 and reaches the
        // bottom edge.
        bounds (destinationButtons[i], x, 2 * r + row * t, width, row == 2 ? h - 2 * r - 2 * t : t);
    }

    for (auto* caption : { &titleLabel, &shapeLabel, &destinationLabel, &syncLabel })
        fitCaption (*caption);
}
