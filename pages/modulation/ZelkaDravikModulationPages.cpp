/*
 * Builds the matrix page's column of slot buttons and the joystick page's lock button. The
 * constructors only add the controls to their page; their bounds come from resized(), worked out
 * afresh from the page's size.
 */
#include "pages/modulation/ZelkaDravikModulationPages.h"

ZelkaDravikModPage::ZelkaDravikModPage (ZelkaDravikFrame& frame, int deviceIndex)
    : ZelkaDravikPage (frame, deviceIndex, {}, "Mod-Matrix")
{
    for (size_t slot = 0; slot < slotButtons.size(); ++slot)
    {
        slotButtons[slot].setButtonText ("Slot " + juce::String (slot + 1));
        addAndMakeVisible (slotButtons[slot]);
    }
}

void ZelkaDravikModPage::enableAllSlots()
{
    for (auto& button : slotButtons)
        button.setToggleState (true, juce::dontSendNotification);
}

void ZelkaDravikModPage::resized()
{
    // The column takes a fifth of the page's width but at least 60 pixels: a page 200 wide would
    // give 40, so 60 is used.
    auto column = getLocalBounds().reduced (6).removeFromLeft (juce::jmax (60, getWidth() / 5));
    // Integer division leaves any remainder free below the last button.
    const auto rowHeight = column.getHeight() / slotCount;
    for (auto& button : slotButtons)
        button.setBounds (column.removeFromTop (rowHeight));
}

ZelkaDravikJoystickPage::ZelkaDravikJoystickPage (ZelkaDravikFrame& frame, int deviceIndex,
                                                  const juce::String& lockName)
    : ZelkaDravikPage (frame, deviceIndex, {}, "Joystick")
    , lockButton (lockName)
{
    settingsPanel.setName ("Joystick Settings");
    addAndMakeVisible (lockButton);
}

void ZelkaDravikJoystickPage::resized()
{
    lockButton.setBounds (getLocalBounds().reduced (6).removeFromBottom (24).removeFromLeft (90));
}
