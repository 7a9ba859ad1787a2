/*
 * Supplies what the sound pages build on: an opaque ground, a send route through the frame, a
 * SysEx test, and set-up helpers for value boxes and bar captions. A page's messages go out under
 * the source code given at construction.
 */
#include "pages/TovinWendraSoundPage.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "frames/TovinWendraFrame.h"
#include "pages/device/TovinSynthPageCodes.h"

TovinWendraSoundPage::TovinWendraSoundPage (TovinWendraFrame& owner, int number, int source, const juce::String& name)
    : layoutHelper (*TovinAppLayoutHelper::getInstance())
    , frame (owner)
    , deviceNumber (number)
    , sendSource (source)
{
    setName (name);
    // Opaque means JUCE does not paint what lies behind, so paint must keep filling the whole page
    // with a solid colour.
    setOpaque (true);
}

TovinWendraSoundPage::~TovinWendraSoundPage() = default;

void TovinWendraSoundPage::paint (juce::Graphics& g) { g.fillAll (juce::Colour (pageArgb)); }

void TovinWendraSoundPage::sendController (int controller, int value)
{
    // Masking keeps both data bytes within 0 to 127; a larger value wraps, so 130 goes out as 2.
    frame.sendMidi (sendSource, juce::MidiMessage::controllerEvent (1, controller & 0x7F, value & 0x7F));
}

bool TovinWendraSoundPage::isMakerSysEx (const juce::MidiMessage& message, const char* logTag)
{
    const auto size = message.getRawDataSize();
    if (size < 4 || !QVT_Shared::hasMakerId (message.getRawData(), size))
        return false;

    // The tag affects only the log; without one the message is still recognised.
    if (logTag != nullptr)
        juce::Logger::writeToLog ("[" + juce::String (logTag) + "] Got Sysex.");
    return true;
}

void TovinWendraSoundPage::addCornerMask() { addAndMakeVisible (cornerMask); }

bool TovinWendraSoundPage::isSmallLayout() const { return layoutHelper.isSmallLayout(); }

void TovinWendraSoundPage::setUpBox (WendraBoxSlider& box, const juce::String& caption, double minimum, double maximum,
                                     double step, double value)
{
    setCaption (box, caption);
    // The range is set before the value, so the start value is applied against the final limits.
    box.setRange (minimum, maximum, step);
    box.setValueAndRefresh (value, juce::dontSendNotification);
}

void TovinWendraSoundPage::makeBarCaption (BarCaption& caption, const juce::String& text)
{
    caption.setText (text, juce::dontSendNotification);
    caption.setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
    caption.setColour (juce::Label::outlineColourId, juce::Colour (0x00000000));
}

// Halves go to the even side: 2.5 gives 2 and 3.5 gives 4.
int roundEven (float value) { return TovinSynthPageCodes::roundHalfEven (value); }
