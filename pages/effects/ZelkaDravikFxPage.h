#pragma once

#include "pages/ZelkaDravikPage.h"

/** The effects page of a Zelka or Dravik editor, as its frame knows it: the 8-voice models' three
    effect slots with their effect presets (`ZelkaFxSection`, `DravikFxSection`) or the 5S models'
    chorus and delay (`Zelka5SFxSection`, `Dravik5SFxSection`). The frame writes the small layout's
    view (`setSmallView`) before it lays the page out. */
class ZelkaDravikFxPage : public ZelkaDravikViewedPage
{
public:
    /** The page of the frame's model. */
    static std::unique_ptr<ZelkaDravikFxPage> create (ZelkaDravikFrame& frame, int deviceIndex, int modelId,
                                                      juce::ValueTree tree);

    /** The instrument reported its current effect preset, which the page shows as loaded and not
        edited. The 5S models have no effect presets: nothing happens. */
    virtual void setFxPresetEdited (bool) {}
    virtual void setFxPresetName (const juce::String&, int, int) {}

protected:
    using ZelkaDravikViewedPage::ZelkaDravikViewedPage;

    /** Feeds a controller from the instrument to the page's NRPN detector: true when it was part of
        an NRPN (a completed NRPN goes to `handleNrpn`), false for a plain control change. */
    bool takeNrpnPart (const juce::MidiMessage& controller);

private:
    virtual void handleNrpn (const juce::MidiRPNMessage&) = 0;

    juce::MidiRPNDetector nrpnDetector;
};
