#pragma once

#include "editor/controls/BarCaption.h"
#include "editor/controls/WendraBoxSlider.h"
#include "editor/controls/WendraRoundRectangleMask.h"
#include "editor/framework/UiSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TovinAppLayoutHelper;
class TovinWendraFrame;

/** What every sound page of the Wendra and Tovin synthesizer 2.0 editors shares: its frame, whose
    send route it speaks through with its page bit; the device number the frame hands every page
    (kept, not read); the layout singleton; the dark page ground; and the rounded corners laid over
    everything else. */
class TovinWendraSoundPage : public juce::Component, public UiSection
{
public:
    ~TovinWendraSoundPage() override;

    int getDeviceNumber() const { return deviceNumber; }
    /** The page's bit, which its messages carry into the frame's send route. */
    int getSendSource() const { return sendSource; }

    void paint (juce::Graphics&) override;

    static constexpr juce::uint32 pageArgb = 0xff373737, gridArgb = 0xff474747;

protected:
    /** `name` names the page and is the tag of its diagnostic lines. */
    TovinWendraSoundPage (TovinWendraFrame& frame, int deviceNumber, int sendSource, const juce::String& name);

    /** A control change on channel 1 (the device puts in the instrument's channel). */
    void sendController (int controller, int value);

    /** The instrument's own SysEx: four bytes at least with the maker's identifier in bytes 1 to 3.
        With a tag, logs "[<tag>] Got Sysex.". */
    static bool isMakerSysEx (const juce::MidiMessage& message, const char* logTag = nullptr);

    /** Puts the corner mask over the children added so far; the constructor's last step. */
    void addCornerMask();
    /** The mask covers the whole page, or the area given; every layout pass ends with it. */
    void placeCornerMask() { placeCornerMask (getLocalBounds()); }
    void placeCornerMask (juce::Rectangle<int> area) { cornerMask.setBounds (area); }

    bool isSmallLayout() const;

    /** Names a control by its caption and shows the caption. */
    template <typename Control>
    static void setCaption (Control& control, const juce::String& caption)
    {
        control.setName (caption);
        control.nameLabel.setText (caption, juce::dontSendNotification);
    }

    /** A value box with its caption, range and start value (set without a notice). */
    static void setUpBox (WendraBoxSlider& box, const juce::String& caption, double minimum, double maximum,
                          double step = 1.0, double value = 0.0);

    /** A bar's caption with its text, on no ground of its own. */
    static void makeBarCaption (BarCaption& caption, const juce::String& text);

    TovinAppLayoutHelper& layoutHelper;

private:
    TovinWendraFrame& frame;
    const int deviceNumber;
    const int sendSource;
    WendraRoundRectangleMask cornerMask;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinWendraSoundPage)
};

/** Rounds to the nearest integer, halves to the even neighbour, in single precision as these pages'
    layouts do. */
int roundEven (float value);
