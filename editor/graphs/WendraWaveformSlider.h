#pragma once

#include "editor/graphs/PictureWaveformSlider.h"

/** The wave and LFO shape knob of the Wendra pages (and of the Tovin synthesizer 2.0 LFO pages):
    one fixed set of 128 pictures per kind, "wf1" (kind 0), "wf2" (kind 1) or "lwf" (any other
    kind) with the value and "_png", centred in the circle. Kind 2, the LFO knob, has wider knob
    margins and a larger name. */
class WendraWaveformSlider : public PictureWaveformSlider
{
public:
    explicit WendraWaveformSlider (int pictureKind);

    int getPictureKind() const { return pictureKind; }

    juce::String pictureName() const override;

private:
    const int pictureKind;
    const juce::StringArray pictureNames;
};
