/*
 * Turns clicks, presses and lane choices into listener calls by lane index, and draws the outlines
 * of its own sections. The lane box and the lane buttons count lanes alike, 0 for notes and 1 to 4
 * for animation, with box ids one higher. Lane buttons and X report on click, while Loop and Hold
 * report on state changes, so that press and release are both heard. Each resize rebuilds the
 * section list that paint() then draws.
 */
#include "sequencer/SequencerSelectionBar.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/layout/ProportionalLayout.h"
#include "sequencer/SequencerColours.h"

namespace
{
const char* const laneNames[] { "Notes", "Anim1", "Anim2", "Anim3", "Anim4" };
const char* const laneButtonTexts[] { "M", "1", "2", "3", "4" };
constexpr int noteLaneBit = 0x10;
} // namespace

SequencerSelectionBar::SequencerSelectionBar (juce::Component* control)
{
    setLaneControl (control);

    for (int i = 0; i < numLanes; ++i)
        laneBox.addItem (laneNames[i], i + 1);
    // The asynchronous notice goes out after construction, so it still reaches this bar, added as
    // a listener below, and the page, which calls setListener() later.
    laneBox.setSelectedId (firstAnimationId, juce::sendNotificationAsync);
    laneBox.setJustificationType (juce::Justification::centred);
    laneBox.addListener (this);
    addAndMakeVisible (laneBox);

    xButton.addListener (this);
    addAndMakeVisible (xButton);

    for (const auto* text : laneButtonTexts)
    {
        auto* button = laneButtons.add (new juce::TextButton (text));
        // The toggle flips before buttonClicked() runs, so the state read there is already the new
        // one.
        button->setClickingTogglesState (true);
        button->addListener (this);
        addAndMakeVisible (button);
    }

    for (auto* button : { &loopButton, &holdButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    setSequencerMode (0);
}

SequencerSelectionBar::~SequencerSelectionBar()
{
    laneBox.removeListener (this);
    for (auto* button : laneButtons)
        button->removeListener (this);
    for (auto* button : { &xButton, &loopButton, &holdButton })
        button->removeListener (this);
}

void SequencerSelectionBar::setLaneControl (juce::Component* control)
{
    // The bar only hosts the control and does not delete it; passing the same control again
    // removes and re-adds it.
    if (laneControl != nullptr)
        removeChildComponent (laneControl);

    if (control != nullptr)
    {
        // Clicks on the control's own ground reach the lane box lying under it on a small screen.
        control->setInterceptsMouseClicks (false, true);
        addAndMakeVisible (control);
    }

    laneControl = control;
    resized();
}

void SequencerSelectionBar::setSequencerMode (int newMode)
{
    mode = newMode;

    if (mode == 1)
    {
        laneBox.setSelectedId (notesId, juce::sendNotificationAsync);
        laneBox.setItemEnabled (notesId, true);
    }
    else if (mode == 0)
    {
        // Disabling an item does not deselect it, so the choice has to move off Notes first. An
        // animation lane already chosen is kept.
        if (laneBox.getSelectedId() == notesId)
            laneBox.setSelectedId (firstAnimationId, juce::sendNotificationAsync);
        laneBox.setItemEnabled (notesId, false);
    }
}

void SequencerSelectionBar::showLaneWord (int laneWord)
{
    // Example: 0x1E has bit 4 set, so "M" is on; bit 0 is clear, so "1" is on; bits 1 to 3 are
    // set, so "2", "3" and "4" are off.
    laneButtons[0]->setToggleState ((laneWord & noteLaneBit) != 0, juce::dontSendNotification);

    for (int lane = 1; lane < numLanes; ++lane)
        laneButtons[lane]->setToggleState ((laneWord & (1 << (lane - 1))) == 0, juce::dontSendNotification);
}

void SequencerSelectionBar::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &laneBox && listener != nullptr)
        listener->showLane (getSelectedLane());
}

void SequencerSelectionBar::buttonClicked (juce::Button* button)
{
    if (listener == nullptr)
        return;

    // Loop and Hold clicks also arrive here; they are not in laneButtons, so indexOf() gives -1
    // and they are ignored.
    if (button == &xButton)
        listener->xButtonClicked (getSelectedLane());
    else if (const auto lane = laneButtons.indexOf (static_cast<juce::TextButton*> (button)); lane >= 0)
        listener->laneToggled (lane, button->getToggleState());
}

void SequencerSelectionBar::buttonStateChanged (juce::Button* button)
{
    if (listener == nullptr)
        return;

    // followPress() runs only for the button that changed, so each flag follows its own button.
    if (button == &loopButton && followPress (loopButton, loopPressed))
        listener->loopChanged (loopPressed);
    else if (button == &holdButton && followPress (holdButton, holdPressed))
        listener->holdChanged (holdPressed);
}

bool SequencerSelectionBar::followPress (juce::Button& button, bool& pressed)
{
    // Hovering changes the state too. Going normal, over, down, over gives false, false, true,
    // false, so only the last two steps are reported, as press and release.
    const auto down = button.getState() == juce::Button::buttonDown;

    if (down == pressed)
        return false;

    pressed = down;
    return true;
}

void SequencerSelectionBar::resized()
{
    laneBox.setColour (juce::ComboBox::outlineColourId, SequencerColours::of (*this, SequencerColours::panelOutline));
    // The layouts append to the list, and only the small one sets the separator; without this
    // reset, old outlines and the line would survive a change of layout.
    sections.clearQuick();
    separator = {};

    if (isSmallLayout())
        layOutSmall();
    else
        layOutLarge();

    repaint();
}

void SequencerSelectionBar::layOutSmall()
{
    const auto w = getWidth();
    const auto h = getHeight();

    ProportionalLayout whole (18, 8, 1.0f);
    if (laneControl != nullptr)
        whole.addItem (*laneControl, 0.0, 0.0, 8.0, 4.0);
    whole.addItem (laneBox, 0.0, 2.0, 2.0, 2.0);
    whole.performLayout (getLocalBounds());

    // Starts where the lane box ends, in the lower half of the top strip. At 800 x 450 it is x
    // 200, y 50, 300 wide and 50 high, inside a top strip 100 high.
    const juce::Rectangle<int> loopHoldArea (w / 4, h / 9, 3 * w / 8, h / 9);
    ProportionalLayout loopHold (4, 18);
    loopHold.addItem (loopButton, 1.0, 1.0, 7.0, 2.0);
    loopHold.addItem (holdButton, 9.0, 1.0, 7.0, 2.0);
    loopHold.performLayout (loopHoldArea);

    const auto stripHeight = juce::jmin (h, h / 9);
    // Measured from the bottom edge, so rounding leftovers fall in the middle: a height of 455
    // gives a strip of 50 starting at 405. SequencerSubTab::resized() leaves the same strip free
    // below the lane.
    const juce::Rectangle<int> bottomStrip (0, h - stripHeight, w, stripHeight);
    ProportionalLayout strip (4, 28);
    strip.addItem (xButton, 2.0, 1.0, 3.0, 2.0);
    for (int j = 0; j < laneButtons.size(); ++j) // none yet while the constructor hosts the first control
        strip.addItem (*laneButtons[j], 8.0 + 4.0 * j, 1.0, 3.0, 2.0);
    strip.performLayout (bottomStrip);

    const juce::Rectangle<int> topStrip (0, 0, w, 2 * h / 9);
    sections.addArray ({ topStrip, loopHoldArea, bottomStrip });
    // Two pixels high, straddling the lower edge of the top strip.
    separator = { 0, topStrip.getBottom() - 1, w, 2 };
}

void SequencerSelectionBar::layOutLarge()
{
    // Sections are cut from the left, each sized from the full width, and the lane control gets
    // the rest. A width of 900 gives 100 for the box, 250 for X and the lane buttons, 150 for Loop
    // and Hold, and 400 for the control.
    const auto w = getWidth();
    auto area = getLocalBounds();

    const auto boxArea = area.removeFromLeft (juce::jmin (w, w / 9));
    laneBox.setBounds (boxArea);

    const auto buttonBlock = area.removeFromLeft (juce::jmin (area.getWidth(), 5 * w / 18));
    auto laneButtonArea = buttonBlock;
    const auto xArea = laneButtonArea.removeFromLeft (juce::jmin (buttonBlock.getWidth(), buttonBlock.getWidth() / 5));

    ProportionalLayout xLayout (4, 17);
    xLayout.addItem (xButton, 3.0, 1.0, 11.0, 2.0);
    xLayout.performLayout (xArea);

    ProportionalLayout laneLayout (4, 26);
    for (int j = 0; j < laneButtons.size(); ++j) // none yet while the constructor hosts the first control
        laneLayout.addItem (*laneButtons[j], 1.0 + 5.0 * j, 1.0, 4.0, 2.0);
    laneLayout.performLayout (laneButtonArea);

    const auto loopHoldArea = area.removeFromLeft (juce::jmin (area.getWidth(), w / 6));
    ProportionalLayout loopHold (4, 17);
    loopHold.addItem (loopButton, 1.0, 1.0, 7.0, 2.0);
    loopHold.addItem (holdButton, 9.0, 1.0, 7.0, 2.0);
    loopHold.performLayout (loopHoldArea);

    if (laneControl != nullptr)
        laneControl->setBounds (area);

    sections.addArray ({ getLocalBounds(), boxArea, buttonBlock, loopHoldArea, area });
}

void SequencerSelectionBar::paint (juce::Graphics& g)
{
    g.setColour (SequencerColours::of (*this, SequencerColours::panelOutline));

    for (const auto& section : sections)
        g.drawRect (section, 1);

    // Empty in the large layout, where this fills nothing.
    g.fillRect (separator);
}
