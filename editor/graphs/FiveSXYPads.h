#pragma once

#include "editor/controls/QVT_Pad.h"

class FamilyLookAndFeelBase;

/** The X/Y pad of the Zelka 5S and Dravik 5S effects pages: E1's pad with a caption along the
    bottom ("Chorus Dry:Wet") and one up the left side ("Delay Dry:Wet"), and the position in a
    state tree of its own ("XYPad", "X" and "Y" in 0..1, "Y" from the bottom). The page listens to the tree and
    writes it when the instrument reports the values; a drag writes X then Y. */
class FiveSXYPad : public juce::Component, public QVT_Pad::Listener, public juce::ValueTree::Listener
{
public:
    ~FiveSXYPad() override;

    juce::ValueTree& getValueTree() { return state; }
    const QVT_Pad& getPad() const { return pad; }

    void setXLabel (const juce::String& caption);
    void setYLabel (const juce::String& caption);

    void padMoved (float x, float y) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;

protected:
    /** The captions are drawn in the text font of the family's look-and-feel. */
    explicit FiveSXYPad (FamilyLookAndFeelBase& captionLook);

private:
    FamilyLookAndFeelBase& captionLook;
    juce::ValueTree state;
    QVT_Pad pad;
    juce::String xCaption { "X Axis" }, yCaption { "Y Axis" };
    const juce::Identifier xName { "X" }, yName { "Y" };

    JUCE_DECLARE_NON_COPYABLE (FiveSXYPad)
};

class Dravik5SXYPad : public FiveSXYPad
{
public:
    Dravik5SXYPad();
};

class Zelka5SXYPad : public FiveSXYPad
{
public:
    Zelka5SXYPad();
};
