#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The owner of step value graphs: told of every value the user sets, it writes the value back
    into the graph being edited. */
class RowGraphSection
{
public:
    virtual ~RowGraphSection() = default;
    virtual void setStepValue (int step, int value) = 0;
};

/** One animation row's per-step values as bars with a connecting line, 8 to 64 steps wide, drawn in
    the colours of its editor's look, each column captioned with its value and step number where it
    is wide enough. A press
    or drag over a step reports the value under the pointer to the listeners (last added first) and
    then to the owner, at every event; values set from outside are not reported. */
class VeltoSeqParamGraph : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void stepValueChanged (VeltoSeqParamGraph* graph, int step, int value) = 0;
    };

    static constexpr int maxSteps = 64;

    explicit VeltoSeqParamGraph (RowGraphSection* owner);

    void addListener (Listener* listener);
    /** Mode 0 to 3: 8, 16, 32 or 64 steps; any other mode keeps the number. */
    void setNumSteps (int mode);
    int getNumSteps() const { return numSteps; }
    /** Stores a step's value (kept for later when the step is beyond the shown ones); not reported. */
    void setStepValue (int step, int value);
    int getStepValue (int step) const { return values[(size_t) step]; }

    /** The y of a value: the minimum on the bottom row, the maximum on row 1. */
    int heightOf (int value) const;
    const juce::Label& getValueLabel (int step) const { return *labels[step]; }
    /** The font of the values and step numbers the graph writes into its columns: as high as a
        value label, and narrow enough for "127" to fit a column. */
    juce::Font stepCaptionFont() const;
    /** Whether the columns are wide enough to show every step's value and number. */
    bool showsStepCaptions() const;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void edit (juce::Point<int> position, bool dragging);
    int valueAt (int y) const;
    float zeroLine() const;
    void rebuildPaths();
    /** The caption rows a paint draws: a row of 0 pixels is not drawn. */
    struct CaptionRows
    {
        juce::Font valueFont, numberFont;
        bool everyStep = false;
        int eighthWidth = 0, valueRow = 0, numberRow = 0;
    };
    CaptionRows captionRows() const;
    void paintStepCaptions (juce::Graphics& g, const CaptionRows& rows) const;
    static int captionRowHeight (const juce::Font& font);

    RowGraphSection* const owner;
    int numSteps = 16;
    std::array<int, maxSteps> values;
    std::array<int, maxSteps> heights;
    juce::Array<juce::Rectangle<int>> stepRectangles;
    juce::OwnedArray<juce::Label> labels;
    int minimum = 0, maximum = 127;
    juce::Path bars, lines, stems;
    static constexpr float labelFontRatio = 0.1f;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltoSeqParamGraph)
};
