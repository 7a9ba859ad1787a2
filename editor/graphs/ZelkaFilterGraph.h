#pragma once

#include "editor/graphs/KnobFilterGraph.h"
#include "editor/graphs/device/FilterResponse.h"

class ZelkaDravikFrame;

/** The filter picture of the Zelka 8 filter page: the filter's computed magnitude response over
    the 128 frequencies of `filterGraphFrequencyTable`, from the page's cutoff, resonance and morph
    knobs and the filter type. Dragging sends cutoff (CC 34) and resonance (CC 35) through the
    frame; the wheel steps morph. */
class ZelkaFilterGraph : public KnobFilterGraph
{
public:
    /** `editor` is the Zelka 8's frame (the page builds the graph while the frame is being built). */
    explicit ZelkaFilterGraph (ZelkaDravikFrame& editor);

    /** Types 0 to 7 choose the curve family; any other type is ignored. */
    void setFilterType (int type);
    int getMode() const { return mode; }

    void updateCurve() override;
    const juce::Path& getCurve()
    {
        bringCurveUpToDate();
        return curve;
    }

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override { repaint(); }
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void mouseMove (const juce::MouseEvent&) override { repaint(); }

private:
    double cutoffProportionAt (int x) const override;
    double resonanceProportionAt (int y) const override;
    void sendParameter (Parameter, int value) override;

    ZelkaDravikFrame& editor;
    juce::Path curve;
    int mode = 0;
};
