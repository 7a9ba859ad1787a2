#pragma once

#include "editor/framework/UiSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TovinSynthSection;

/** What every page of the first Tovin synthesizer's editor shares: its frame, through whose send
    route it speaks with its source code; the device number the frame hands every page (kept, not
    read); the page's navy ground; and the captions in the editor's look. */
class TovinSynthPage : public juce::Component, public UiSection
{
public:
    ~TovinSynthPage() override;

    void setDeviceNumber (int number) { deviceNumber = number; }
    int getDeviceNumber() const { return deviceNumber; }

    /** The code the page's messages carry into the frame's send route. */
    void setSendSource (int source) { sendSource = source; }
    int getSendSource() const { return sendSource; }

    TovinSynthSection& getFrame() const { return ownerFrame; }

    void paint (juce::Graphics&) override;

    static constexpr juce::uint32 pageColour = 0xff04283d, titleColour = 0xff001c2d, outlineColour = 0xff005586;

protected:
    /** `name` is the class name, also the tag of the page's diagnostic lines. */
    TovinSynthPage (TovinSynthSection& frame, int deviceNumber, int sendSource, const juce::String& name);

    /** A control change on channel 1 (the device puts in the instrument's channel). */
    void sendController (int controller, int value);

    /** The maker's SysEx: logs "[<page>] Got Sysex." and says so. Only a message that starts with
        F0 and holds the maker's identifier counts; nothing is read past the message's end. */
    bool logsMakerSysEx (const juce::MidiMessage& message) const;

    /** A control change the page is to show: from the instrument (or a frame echo), source 3. */
    static bool isShownControlChange (const juce::MidiMessage& message, int source)
    {
        return source == valueSource && message.isController();
    }

    /** A caption in the editor's look, added visible; its font follows its height in `fitCaption`,
        as far as its text fits the caption's width. */
    void addCaption (juce::Label& caption, const juce::String& text, juce::uint32 background);
    static void fitCaption (juce::Label& caption, float share = 0.5f);
    /** The share of `height`, at most `share`, at which the widest of `texts` in the editor's
        caption font fits `width` on one line. */
    static float fittingShare (const juce::StringArray& texts, int width, int height, float share);

private:
    TovinSynthSection& ownerFrame;
    int deviceNumber;
    int sendSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinSynthPage)
};

/** Places a component between rounded edges (halves to the even neighbour), so neighbours share
    their edge exactly; negative sizes become 0. */
void placeBetween (juce::Component& component, double left, double top, double right, double bottom);
