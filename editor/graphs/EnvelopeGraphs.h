#pragma once

#include "editor/graphs/EnvelopeGraphBase.h"

#include <memory>

/** The attack-decay-sustain-release picture the Zelka family and the Tovin family draw alike: it
    follows the page's four knobs and moves them when the user drags a peak, a corner or a stage
    line. Knobs are set with an asynchronous notice, so the page sends from the message loop as if
    the knob had been moved; the graph never sends. */
class AdsrEnvelopeGraph : public EnvelopeGraphBase<EnvelopeGeometry::AdsrHover>
{
public:
    ~AdsrEnvelopeGraph() override;

    void setAttackSlider (juce::Slider* knob);
    void setDecaySlider (juce::Slider* knob);
    void setSustainSlider (juce::Slider* knob);
    void setReleaseSlider (juce::Slider* knob);

    /** Drawn upside down: full level at the bottom edge. On at construction; the pages clear it. */
    void setInverted (bool shouldBeInverted);
    bool isInverted() const { return inverted; }
    /** While inverted, the release still ends at the bottom edge. */
    void setReleaseToBottom();
    bool isReleaseToBottom() const { return releaseToBottom; }

    void updatePath() override;

    float getAttackEndX() const { return geometry().attackEndX; }
    float getDecayEndX() const { return geometry().decayEndX; }
    float getSustainEndX() const { return geometry().sustainEndX; }
    float getReleaseEndX() const { return geometry().releaseEndX; }
    float getSustainY() const { return geometry().sustainY; }

    void setAttackFromX (double x);
    void setDecayFromX (double x);
    void setReleaseFromX (double x);
    void setSustainFromY (double y);

    void mouseDrag (const juce::MouseEvent&) override;

protected:
    /** The Zelka graphs draw 2 pixels in and hover within 10 pixels; the Tovin graphs draw 20
        pixels in, hover within 16 and take the pointer only inside the drawing area. */
    AdsrEnvelopeGraph (Layout, float hoverTolerance);

    EnvelopeGeometry::Adsr geometry() const;
    /** The x of the vertical guide and the y of the horizontal guide for the hovered points, or
        `none` for a guide that has no hovered point. */
    juce::Point<float> guidePosition (float none) const;

    bool inverted = true, releaseToBottom = false;

private:
    EnvelopeGeometry::AdsrHover hoverAt (juce::Point<float> position) const override;
    double stage() const { return area.width * 0.25; }

    const float tolerance;
    GraphKnob<juce::Slider> attackKnob, decayKnob, sustainKnob, releaseKnob;
};

/** The envelope graph of the Zelka 8, Zelka 5S, Dravik 8 and Dravik 5S envelope pages, in the
    colours of the editor's look-and-feel. */
class ZelkaEnvelopeGraph : public AdsrEnvelopeGraph
{
public:
    ZelkaEnvelopeGraph();
    void paint (juce::Graphics&) override;
};

/** The envelope graph of the Tovin synthesizer, Tovin synthesizer 2.0 and Wendra envelope pages:
    a framed grid, a filled area and large hover markers, in colours the page sets. */
class TovinEnvelopeGraph : public AdsrEnvelopeGraph, public SettableGraphColours<TovinEnvelopeGraph>
{
public:
    TovinEnvelopeGraph();
    void paint (juce::Graphics&) override;
};

/** The attack-hold-decay graph of the rhythm machine's channel page, drawn like
    `TovinEnvelopeGraph`. */
class TovinAHDEnvelopeGraph : public EnvelopeGraphBase<EnvelopeGeometry::AhdHover>,
                              public SettableGraphColours<TovinAHDEnvelopeGraph>
{
public:
    TovinAHDEnvelopeGraph();
    ~TovinAHDEnvelopeGraph() override;

    void setAttackSlider (juce::Slider* knob);
    void setHoldSlider (juce::Slider* knob);
    void setDecaySlider (juce::Slider* knob);

    /** Rebuilds only with all three knobs attached; otherwise the curve stays as it was. */
    void updatePath() override;

    float getAttackEndX() const { return geometry().attackEndX; }
    float getHoldEndX() const { return geometry().holdEndX; }
    float getDecayEndX() const { return geometry().decayEndX; }

    void setAttackFromX (double x);
    void setHoldFromX (double x);
    void setDecayFromX (double x);

    void paint (juce::Graphics&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    EnvelopeGeometry::Ahd geometry() const;
    EnvelopeGeometry::AhdHover hoverAt (juce::Point<float> position) const override;
    float stage() const { return area.width * EnvelopeGeometry::ahdStageShare; }

    GraphKnob<juce::Slider> attackKnob, holdKnob, decayKnob;
};

std::unique_ptr<ZelkaEnvelopeGraph> createZelkaEnvelopeGraph();
std::unique_ptr<TovinEnvelopeGraph> createTovinEnvelopeGraph();
std::unique_ptr<TovinAHDEnvelopeGraph> createTovinAHDEnvelopeGraph();
