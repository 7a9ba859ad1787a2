#pragma once

#include "editor/graphs/KnobFilterGraph.h"

class EditorFrame;
class TovinRhythmChannelSection;
class TovinSynth2Section;
class TovinSynthSection;
class WendraSection;

/** The filter picture of the Tovin synthesizer, Tovin synthesizer 2.0 and Wendra filter pages and
    of the rhythm machine's sound pages: a hand-shaped outline with a resonant peak at the cutoff
    that morph turns from low-pass through band-pass into high-pass. Dragging sends cutoff and
    resonance the owner's way; the wheel steps morph. */
class TovinFilterGraph : public KnobFilterGraph, public SettableGraphColours<TovinFilterGraph>
{
public:
    /** Which editor the graph sends through. */
    enum OwnerKind
    {
        tovinSynthOwner,
        rhythmChannelOwner,
        wendraOwner,
        tovinSynth2Owner
    };

    explicit TovinFilterGraph (TovinSynthSection& owner);
    /** On a sound page: its own track's controllers, mirrored to the other pages in ALL mode. */
    explicit TovinFilterGraph (TovinRhythmChannelSection& owner);
    explicit TovinFilterGraph (WendraSection& owner);
    explicit TovinFilterGraph (TovinSynth2Section& owner);

    OwnerKind getOwnerKind() const { return ownerKind; }

    void updateCurve() override;

    bool isHovered() const { return hover; }
    bool isPressed() const { return pressed; }
    const juce::Path& getOutline()
    {
        bringCurveUpToDate();
        return outline;
    }

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;

private:
    TovinFilterGraph (OwnerKind, EditorFrame*, TovinRhythmChannelSection*);

    double cutoffProportionAt (int x) const override;
    double resonanceProportionAt (int y) const override;
    void sendParameter (Parameter, int value) override;

    const OwnerKind ownerKind;
    EditorFrame* const frame;
    TovinRhythmChannelSection* const channel;

    juce::Path outline, fill, guides, dot, hoverDisc, hoverRing;
    bool pressed = false, hover = false;
};
