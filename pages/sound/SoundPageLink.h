#pragma once

#include "frames/device/ZelkaDravikFrameTables.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZelkaDravikFrame;
class ZelkaFamilyLookAndFeel;

/** What the oscillator and filter pages of one model share with their frame: the way their
    controller messages leave (straight to the device on the 8-voice models, through the frame's
    `sendMidi` with the page's code on the 5S), the NRPNs of their page parameters, and the family
    look they draw their panel and title with. */
class SoundPageLink
{
public:
    enum class Route
    {
        device,
        frame
    };

    SoundPageLink (ZelkaDravikFrame& frame, Route route, int source, ZelkaFamilyLookAndFeel& look);

    /** A control change on channel 1; the device puts in the instrument's channel. */
    void sendController (int controller, int value) const;
    /** The NRPN through the frame, with the page's code. */
    void sendNrpn (const ZelkaDravikFrameTables::NrpnGroup& group) const;
    /** A page parameter (128-197) as the frame's model converts it; nothing for an id without a
        conversion. */
    void sendPageParameter (int id, int value) const;

    ZelkaDravikFrame& getFrame() const { return frame; }
    ZelkaFamilyLookAndFeel& getLook() const { return look; }

private:
    ZelkaDravikFrame& frame;
    const Route route;
    const int source;
    ZelkaFamilyLookAndFeel& look;
};

/** The panel of a sound page: the page colour, outlined in the line colour. A page painted so
    covers all of itself and says so (`setOpaque`), so that its controls repaint without the frame
    behind it. */
void paintSoundPanel (juce::Graphics& g, const juce::Component& page);

/** The caption of a sound page: small, at the bottom left of its cell, clicks pass through. In the
    small layout it is framed in the line colour, its text a quarter of its height but never under
    the small layout's smallest. */
class SoundPageTitle : public juce::Label
{
public:
    explicit SoundPageTitle (const juce::String& text);

    /** After the small layout placed it: framed, centred left, inset by the layout's edge. */
    void showSmall (const ZelkaFamilyLookAndFeel& look);
    /** After the normal layout placed it: the family's title font. */
    void showNormal (const ZelkaFamilyLookAndFeel& look);
};
