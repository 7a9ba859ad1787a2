/*
 * Turns pad presses into notes and control movements into controller messages, and shows what
 * comes back from the instrument. User actions arrive through the listener callbacks and leave
 * through the frame, while incoming messages enter at setUiVal, which updates the controls and the
 * pad lights. A scale change from either side passes through updatePads, which rewrites the notes
 * the pads play and are lit by. A press by itself lights nothing: the lights follow the notes
 * reported to setUiVal. Layout picks one of three arrangements by size, then hides the upper
 * controls if only the pads are to show.
 */
#include "pages/live/TovinSynthKeybSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinSynthFrame.h"
#include "frames/device/TovinSynthRouting.h"
#include "pages/device/TovinSynthPageCodes.h"
#include "pages/device/TovinSynthPlayCodes.h"

using namespace TovinSynthPlayCodes;

namespace
{
namespace TovinSynthCc = TovinSynthPageCodes::Cc;
constexpr juce::uint32 bandColour = 0xff005586;

// Stores a text for each of the 128 controller values, whatever the interval, so textOf must
// accept 0 to 127. The slider ends up at 0; the constructor adds its listener afterwards, so this
// setup sends nothing.
void setUpKeybSlider (TovinTextSlider& slider, const char* name, double interval,
                      const std::function<juce::String (int)>& textOf)
{
    slider.nameLabel.setText (name, juce::dontSendNotification);
    slider.setRange (0.0, 127.0, interval);
    for (int value = 0; value < 128; ++value)
        slider.setTextForValue (value, textOf (value));
    slider.setValueTextHeight (0.4);
    slider.setValueAndText (0);
}
} // namespace

TovinSynthKeybSection::TovinSynthKeybSection (TovinSynthSection& frame, int number)
    : TovinSynthPage (frame, number, TovinSynthRouting::keyboardBit, "TovinSynthKeybSection")
    , heldNotes (frame, [this] (const juce::MidiMessage& note) { getFrame().sendMidi (getSendSource(), note); })
{
    addCaption (titleLabel, "KEYBOARD", titleColour);

    scaleButton.setClickingTogglesState (true);
    scaleButton.addListener (this);
    addAndMakeVisible (scaleButton);

    // Item ids start at 1 because JUCE keeps 0 for "nothing selected". The rest of the code uses
    // the zero-based item index, which must match the order of scales and scaleCodes.
    scaleBox.addItemList (scaleNames, 1);
    scaleBox.setSelectedId (1, juce::dontSendNotification);
    scaleBox.setTextWhenNothingSelected ("CUSTOM");
    scaleBox.setJustificationType (juce::Justification::centred);
    scaleBox.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    scaleBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (pageColour));
    scaleBox.setColour (juce::ComboBox::buttonColourId, juce::Colour (pageColour));
    scaleBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (outlineColour));
    scaleBox.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
    scaleBox.addListener (this);
    // Added without being shown, because the layouts and the scale button decide when the box is
    // visible.
    addChildComponent (scaleBox);

    for (auto& pad : pads)
    {
        pad.setTextProportion (0.3f);
        pad.addListener (this);
        // Listening to nested children as well means a press on a part inside the pad also arrives
        // here; padOf then traces it back to its pad.
        pad.addMouseListener (this, true);
        addAndMakeVisible (pad);
    }
    updatePads (0);

    setUpKeybSlider (octaveSlider, "OCTAVE", octaveStep, octaveText);
    octaveSlider.setClickStep (octaveStep);
    setUpKeybSlider (spreadSlider, "SPREAD", 1.0, spreadText);
    // Replaces the text height set just before, since spread picks its height and click step by
    // value.
    showSpreadStyle (0);

    glideBox.nameLabel.setText ("GLIDE", juce::dontSendNotification);
    glideBox.setRange (0.0, 127.0, 1.0);

    for (juce::Slider* slider :
         { (juce::Slider*) &octaveSlider, (juce::Slider*) &glideBox, (juce::Slider*) &spreadSlider })
    {
        slider->addListener (this);
        addAndMakeVisible (slider);
    }
}

TovinSynthKeybSection::~TovinSynthKeybSection()
{
    // The pads are members and still exist while this body runs, so the page can take itself off
    // each one before either is gone.
    for (auto& pad : pads)
        pad.removeMouseListener (this);
}

// Needs a valid index into scales, as nothing here checks it, and leaves scaleIndex to the
// callers. Relighting comes last because it reads the notes just written. Notes already held are
// untouched: their numbers are in pressedNotes.
void TovinSynthKeybSection::updatePads (int scale)
{
    for (size_t i = 0; i < pads.size(); ++i)
    {
        const auto offset = scales[(size_t) scale][i];
        padNotes[i] = baseNote + offset;
        pads[i].setLabelText (noteNameOf (offset));
    }
    lightPads();
}

void TovinSynthKeybSection::showSpreadStyle (int spread)
{
    const auto style = spreadStyleOf (spread);
    spreadSlider.setValueTextHeight (style.textHeight);
    spreadSlider.setClickStep (style.clickStep);
}

//==============================================================================
int TovinSynthKeybSection::padOf (const juce::Component* component) const
{
    // The event's component may be the pad or something nested in it at any depth. A click on the
    // page's own ground matches no pad and gives -1, which both mouse handlers ignore.
    for (size_t i = 0; i < pads.size(); ++i)
        if (component == &pads[i] || pads[i].isParentOf (component))
            return (int) i;
    return -1;
}

void TovinSynthKeybSection::mouseDown (const juce::MouseEvent& event)
{
    if (const auto pad = padOf (event.eventComponent); pad >= 0)
    {
        const auto note = padNotes[(size_t) pad];
        // Kept apart from padNotes, which an incoming scale can overwrite during the press: a pad
        // pressed on note 62 and then moved to 63 still releases 62.
        pressedNotes[(size_t) pad] = note;
        heldNotes.press (juce::MidiMessage::noteOn (1, note, (juce::uint8) 127),
                         juce::MidiMessage::noteOff (1, note, (juce::uint8) 127));
    }
}

void TovinSynthKeybSection::mouseUp (const juce::MouseEvent& event)
{
    // The scale may have changed under the held pad: the release ends the note the press started.
    if (const auto pad = padOf (event.eventComponent); pad >= 0)
        heldNotes.release (juce::MidiMessage::noteOff (1, pressedNotes[(size_t) pad], (juce::uint8) 127));
}

void TovinSynthKeybSection::sliderValueChanged (juce::Slider* slider)
{
    const auto value = (int) slider->getValue();

    if (slider == &spreadSlider)
    {
        sendController (TovinSynthCc::spread, value);
        // The style depends on the value, so it has to be refreshed during a drag as well as on
        // incoming messages.
        showSpreadStyle (value);
    }
    else if (slider == &glideBox)
    {
        sendController (TovinSynthCc::glide, value);
    }
    else if (slider == &octaveSlider)
    {
        sendController (TovinSynthCc::octave, value);
    }
}

void TovinSynthKeybSection::buttonClicked (juce::Button* button)
{
    if (button != &scaleButton)
        return;

    // JUCE has already flipped the toggle state when this callback runs, so it reads as the new
    // mode.
    const auto choosing = scaleButton.getToggleState();
    scaleButton.setButtonText (choosing ? "DONE" : "SCALE");
    // In the normal layout the box lies over the upper part of the pads' area, so only one of the
    // two is shown.
    for (auto& pad : pads)
        pad.setVisible (!choosing);
    scaleBox.setVisible (choosing);
}

void TovinSynthKeybSection::comboBoxChanged (juce::ComboBox*)
{
    const auto scale = scaleBox.getSelectedItemIndex();
    // The index is -1 when no item is selected; cast to size_t, it would read far outside the
    // tables.
    if (scale < 0)
        return;

    updatePads (scale);
    scaleIndex = scale;
    sendController (TovinSynthCc::scale, scaleCodes[(size_t) scale]);
}

//==============================================================================
void TovinSynthKeybSection::lightPads()
{
    // The bitset access is unchecked, so pad notes must stay within 0 to 127.
    for (size_t i = 0; i < pads.size(); ++i)
        pads[i].setToggleState (soundingNotes[(size_t) padNotes[i]], juce::dontSendNotification);
}

void TovinSynthKeybSection::setUiVal (const juce::MidiMessage& message, int)
{
    if (message.isNoteOnOrOff())
    {
        // In JUCE isNoteOn() is false for a note-on with velocity 0, so such a message clears the
        // note just as a note-off does.
        soundingNotes[(size_t) message.getNoteNumber()] = message.isNoteOn();
        lightPads();
        return;
    }
    if (!message.isController())
        return;

    const auto value = message.getControllerValue();
    switch (message.getControllerNumber())
    {
        case TovinSynthCc::glide:
            glideBox.setValueAndRefresh (value, juce::dontSendNotification);
            break;
        case TovinSynthCc::spread:
            spreadSlider.setValueAndText (value);
            showSpreadStyle (value);
            break;
        case TovinSynthCc::octave:
            octaveSlider.setValueAndText (value);
            break;
        case TovinSynthCc::scale:
            // Closes an open list before the selection changes beneath it.
            scaleBox.hidePopup();
            scaleIndex = scaleOfCode (value);
            // Without dontSendNotification this would reach comboBoxChanged and send the scale
            // straight back.
            scaleBox.setSelectedItemIndex (scaleIndex, juce::dontSendNotification);
            updatePads (scaleIndex);
            break;
        default:
            break;
    }
}

//==============================================================================
void TovinSynthKeybSection::paint (juce::Graphics& g)
{
    if (!isSmallLayout())
    {
        g.fillAll (juce::Colour (pageColour));
        // The same unit as in layOutNormal, so the band lies exactly behind the pads' area: at
        // height 550 it runs from 50 to 350.
        const auto u = getHeight() / 11.0;
        g.setColour (juce::Colour (bandColour));
        g.fillRect (juce::Rectangle<double> (0.0, u, getWidth(), 6.0 * u).toFloat());
    }
    else
    {
        // Both small views lay the pads on the band's blue: in the portrait one they stand below the
        // controls, and on no ground they would float on whatever lies behind the page.
        g.fillAll (juce::Colour (bandColour));
    }
}

void TovinSynthKeybSection::resized()
{
    if (!isSmallLayout())
        layOutNormal();
    else if (getWidth() >= getHeight())
        layOutSmallLandscape();
    else
        layOutSmallPortrait();

    // Each layout chooses between the scale button and its box; the rest shows unless covered.
    for (juce::Component* upper : { (juce::Component*) &titleLabel, (juce::Component*) &octaveSlider,
                                    (juce::Component*) &glideBox, (juce::Component*) &spreadSlider })
        upper->setVisible (!onlyPads);
    // Has to follow the layout call, which makes the button or the box visible again each time.
    if (onlyPads)
    {
        scaleButton.setVisible (false);
        scaleBox.setVisible (false);
    }

    fitCaption (titleLabel);
}

void TovinSynthKeybSection::showPadsOnly (bool padsOnly)
{
    if (padsOnly == onlyPads)
        return;
    onlyPads = padsOnly;
    // The size has not changed, so JUCE would not call this by itself; it reapplies the visibility
    // in both directions.
    resized();
}

namespace
{
/** The five pads across `area` (half a column in from its sides), pads 1, 3 and 5 on the lower row
    and 2 and 4 on the upper, each row half the area high: neighbouring pads stand in different
    rows, and pads of one row are two steps apart, so squares as large as a row (at most a third of
    the width) never overlap. */
template <typename Pads>
void placePads (Pads& pads, juce::Rectangle<double> area)
{
    area.reduce (area.getWidth() / (2.0 * (double) (pads.size() + 1)), 0.0);
    // The cap of a third keeps pads of one row apart: two steps are (width - side) / 2, which is
    // at least side only while side is at most width / 3. For an area 600 by 200, the reduced
    // width is 500, row and side are 100 and the step is 100, so the pads start at 50, 150, 250,
    // 350 and 450.
    const auto row = area.getHeight() / 2.0, side = juce::jmin (row, area.getWidth() / 3.0);
    const auto step = (area.getWidth() - side) / (double) (pads.size() - 1);
    for (size_t i = 0; i < pads.size(); ++i)
    {
        const auto left = area.getX() + (double) i * step;
        // The last term centres the pad in its row when the width, not the row height, limits its
        // side.
        const auto top = area.getY() + (i % 2 == 0 ? row : 0.0) + (row - side) / 2.0;
        placeBetween (pads[i], left, top, left + side, top + side);
    }
}

template <typename Sliders>
void placeThirds (const Sliders& sliders, double width, double top, double bottom)
{
    // Each edge is computed from the full width, so a slider's right edge equals the next one's
    // left and no error adds up. The divisor is fixed, so this expects three sliders.
    for (size_t i = 0; i < sliders.size(); ++i)
        placeBetween (*sliders[i], width * (double) i / 3.0, top, width * (double) (i + 1) / 3.0, bottom);
}
} // namespace

void TovinSynthKeybSection::layOutNormal()
{
    const double w = getWidth(), h = getHeight(), u = h / 11.0;
    // The third is rounded before doubling: a width of 400 gives 133, so the split is at 266 and
    // the button takes the remaining 134.
    const auto split = 2.0 * juce::roundToInt (w / 3.0);
    const std::array<juce::Component*, 3> sliders { &octaveSlider, &glideBox, &spreadSlider };

    scaleButton.setVisible (true);
    // Taken from the toggle so that a resize while choosing keeps the box open, and a return from
    // a small layout closes it otherwise.
    scaleBox.setVisible (scaleButton.getToggleState());
    placeBetween (titleLabel, 0, 0, split, u);
    placeBetween (scaleButton, split, 0, w, u);
    placeBetween (scaleBox, 0, u, w, 3 * u);
    placePads (pads, { 0.0, u, w, 6 * u });
    placeThirds (sliders, w, 7 * u, h);
}

void TovinSynthKeybSection::layOutSmallLandscape()
{
    const double w = getWidth(), h = getHeight(), s = h / 14.0, left = 4.0 * w / 7.0;
    const std::array<juce::Component*, 3> sliders { &octaveSlider, &glideBox, &spreadSlider };

    scaleButton.setVisible (false);
    // Box and pads have separate areas here, so the box can stay open and the button is not
    // needed. At 700 by 280, the controls fill the left 400 down to 140, and the pads' area spans
    // 120 to 240 on the right.
    scaleBox.setVisible (true);
    placeBetween (titleLabel, 0, 0, left, s);
    placeBetween (scaleBox, 0, s, left, 3 * s);
    placeThirds (sliders, left, 3 * s, 7 * s);
    // Right of the page, between the frame's page buttons (rows 0 to 6) and its volume bar (from 12).
    placePads (pads, { left, 6 * s, w - left, 6 * s });
}

void TovinSynthKeybSection::layOutSmallPortrait()
{
    // One v is four of the 26 rows. At height 520 it is 80: title 80 to 100, box to 160, sliders
    // to 240, and pads from 340 to 480.
    const double w = getWidth(), h = getHeight(), v = 2.0 * h / 13.0;
    const std::array<juce::Component*, 3> sliders { &octaveSlider, &glideBox, &spreadSlider };

    scaleButton.setVisible (false);
    scaleBox.setVisible (true);
    placeBetween (titleLabel, 0, v, w, 1.25 * v);
    placeBetween (scaleBox, 0, 1.25 * v, w, 2 * v);
    placeThirds (sliders, w, 2 * v, 3 * v);
    // Below the page (rows 4 to 17 of 26), above the frame's bar (from row 24).
    placePads (pads, { 0.0, 17.0 * h / 26.0, w, 7.0 * h / 26.0 });
}
