/*
 * Draws one value per step as bars, stems and a connecting trace, and lets the pointer set the
 * values. Pointer events go through edit, which shows the step's label and reports the value to
 * the listeners and the owner but does not store it; the graph itself changes through
 * setStepValue. resized cuts the width into step rectangles and turns values into pixel heights,
 * rebuildPaths makes the paths from both, and paint draws them with the captions. A change of step
 * count therefore has to go through resized too.
 */
#include "sequencer/VeltoSeqParamGraph.h"

#include "editor/colours/AppColourIds.h"

namespace
{
constexpr int initialValue = 60;
/** The widest value and step number a caption may have to hold. */
constexpr const char* widestStepValue = "127";
constexpr const char* widestStepNumber = "64";
/** Captions smaller than this are not drawn: the value label of a press still shows the value. */
constexpr float smallestStepCaption = 7.0f;
} // namespace

VeltoSeqParamGraph::VeltoSeqParamGraph (RowGraphSection* graphOwner)
    : owner (graphOwner)
{
    values.fill (initialValue);
    // `heights` holds y positions in pixels, so this fill is only a placeholder until resized or
    // setStepValue computes the real ones.
    heights.fill (initialValue);
    for (int step = 0; step < maxSteps; ++step)
    {
        auto* label = labels.add (new juce::Label ({}, juce::String (initialValue)));
        label->setFont (juce::Font (8.0f));
        label->setJustificationType (juce::Justification::centred);
        label->setEditable (false);
        label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        // Clicks pass through the labels to the graph, and each label stays hidden until a press
        // or drag hits its step.
        label->setInterceptsMouseClicks (false, false);
        addChildComponent (label);
    }
}

void VeltoSeqParamGraph::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener); // the list skips one already present
}

void VeltoSeqParamGraph::setNumSteps (int mode)
{
    constexpr int stepsOfMode[] { 8, 16, 32, 64 };
    if (mode < 0 || mode > 3)
        return;
    numSteps = stepsOfMode[mode];
    resized();
}

void VeltoSeqParamGraph::setStepValue (int step, int value)
{
    // Steps beyond the shown count are stored too, so their values are there when setNumSteps
    // widens the range.
    if (step < 0 || step >= maxSteps)
        return;
    values[(size_t) step] = value;
    heights[(size_t) step] = heightOf (value);
    rebuildPaths();
}

int VeltoSeqParamGraph::heightOf (int value) const
{
    const float bottom = (float) getHeight() - 1.0f;
    // Linear from the minimum on the bottom row to the maximum at y 1. In a graph 102 high the
    // minimum lies at 101, the maximum at 1 and the value halfway at 51.
    return juce::roundToInt (bottom + (float) (value - minimum) * (1.0f - bottom) / (float) (maximum - minimum));
}

float VeltoSeqParamGraph::zeroLine() const
{
    const float bottom = (float) getHeight() - 1.0f;
    return bottom + (float) (0 - minimum) * (1.0f - bottom) / (float) (maximum - minimum);
}

int VeltoSeqParamGraph::valueAt (int y) const
{
    const float bottom = (float) getHeight() - 1.0f;
    // The inverse of heightOf. The limit below matters in a drag, which may leave the graph: at a
    // height of 102, y 150 gives the minimum and y -20 the maximum.
    const float value = (float) minimum + ((float) y - bottom) * (float) (maximum - minimum) / (1.0f - bottom);
    return juce::jlimit (minimum, maximum, juce::roundToInt (value));
}

void VeltoSeqParamGraph::mouseDown (const juce::MouseEvent& e) { edit (e.getPosition(), false); }

void VeltoSeqParamGraph::mouseDrag (const juce::MouseEvent& e) { edit (e.getPosition(), true); }

void VeltoSeqParamGraph::mouseUp (const juce::MouseEvent&)
{
    for (int step = 0; step < numSteps; ++step)
        labels[step]->setVisible (false);
}

void VeltoSeqParamGraph::edit (juce::Point<int> position, bool dragging)
{
    if (!isEnabled())
        return; // also false while a parent is disabled

    // All shown steps are visited, not just the one hit, so that the label of a step the pointer
    // has left is hidden again.
    for (int step = 0; step < stepRectangles.size(); ++step)
    {
        const auto& area = stepRectangles.getReference (step);
        // A drag picks the step by x alone, so it may leave the graph above or below.
        const bool hit = area.contains (dragging ? position.withY (area.getCentreY()) : position);
        auto& label = *labels[step];
        if (!hit)
        {
            label.setVisible (false);
            continue;
        }
        const int value = valueAt (position.y);
        label.setText (juce::String (value), juce::dontSendNotification);
        label.setVisible (true);
        listeners.call ([&] (Listener& l) { l.stepValueChanged (this, step, value); });
        if (owner != nullptr)
            owner->setStepValue (step, value);
    }
}

void VeltoSeqParamGraph::resized()
{
    const int width = getWidth(), height = getHeight();
    stepRectangles.clearQuick();
    for (int step = 0; step < numSteps; ++step)
    {
        // Both edges are rounded from the exact position, so neighbours share an edge and the last
        // column ends at the full width. At width 300 with 64 steps the first edges are 0, 5, 9
        // and 14, giving columns of 5, 4 and 5.
        const int left = juce::roundToInt ((float) width * (float) step / (float) numSteps);
        const int right = juce::roundToInt ((float) width * (float) (step + 1) / (float) numSteps);
        stepRectangles.add ({ left, 0, right - left, height });
    }

    const juce::Font font ((float) height * labelFontRatio);
    for (int step = 0; step < maxSteps; ++step)
    {
        auto& label = *labels[step];
        if (step >= numSteps)
        {
            label.setVisible (false);
            continue;
        }
        // The pixel heights depend on the component's height, so they are worked out again from
        // the stored values.
        heights[(size_t) step] = heightOf (values[(size_t) step]);
        label.setBounds (stepRectangles[step]);
        if (label.getFont() != font)
            label.setFont (font);
    }
    rebuildPaths();
}

void VeltoSeqParamGraph::rebuildPaths()
{
    bars.clear();
    lines.clear();
    stems.clear();
    const float zero = zeroLine();
    for (int step = 0; step < stepRectangles.size(); ++step)
    {
        const auto area = stepRectangles[step].toFloat();
        const float y = (float) heights[(size_t) step];
        // The trace wraps round: with 8 steps, the segment of step 7 ends at the height of step 0.
        const float next = (float) heights[(size_t) ((step + 1) % stepRectangles.size())];
        lines.addLineSegment ({ area.getX(), y, area.getRight(), next }, 0.0f);
        lines.addLineSegment ({ area.getX(), zero, area.getRight(), zero }, 0.0f);
        // A value below zero lies under the zero line, so the bar starts at the upper of the two
        // and takes their distance as its height.
        bars.addRectangle (area.getX(), juce::jmin (y, zero), area.getWidth(), std::abs (y - zero));
        const float centre = (float) (stepRectangles[step].getX() + stepRectangles[step].getWidth() / 2);
        stems.addLineSegment ({ centre, y, centre, zero }, 0.0f);
    }
    repaint();
}

juce::Font VeltoSeqParamGraph::stepCaptionFont() const
{
    const auto font = getLookAndFeel().getLabelFont (*labels[0]);
    const auto columnWidth = numSteps > 0 ? (float) getWidth() / (float) numSteps : 0.0f;
    // Text width grows in proportion to the font height, so measuring at height 1 gives a factor.
    // With a factor of 1.5 and a column 22 wide the fitted height is 22 / (1.5 + 1/3) = 12: the
    // text takes 18 and 4 are left over.
    const auto perPixel = font.withHeight (1.0f).getStringWidthFloat (widestStepValue);
    // The widest value fits its column with a third of its height to spare: neighbouring values
    // closer than that read as one number ("112127").
    const auto fitting = perPixel > 0.0f ? columnWidth / (perPixel + 1.0f / 3.0f) : 0.0f;
    const auto height = juce::jmin ((float) getHeight() * labelFontRatio, fitting);
    return font.withHeight (juce::jmax (0.0f, height));
}

int VeltoSeqParamGraph::captionRowHeight (const juce::Font& font) { return juce::roundToInt (font.getHeight() * 1.2f); }

bool VeltoSeqParamGraph::showsStepCaptions() const { return stepCaptionFont().getHeight() >= smallestStepCaption; }

void VeltoSeqParamGraph::paint (juce::Graphics& g)
{
    const auto& look = getLookAndFeel();
    const auto outline = AppColourIds::find (look, AppColourIds::frameLineColourId);
    g.fillAll (AppColourIds::find (look, AppColourIds::buttonOffColourId));
    g.setColour (AppColourIds::find (look, AppColourIds::buttonOffOverColourId).withAlpha ((juce::uint8) 0xff));
    g.fillPath (bars);

    for (int step = 0; step < stepRectangles.size(); ++step)
    {
        const auto& area = stepRectangles.getReference (step);
        g.setColour (outline.withAlpha ((juce::uint8) 0x66));
        g.drawRect (area, 1);
        if (step % 8 == 0)
        {
            g.setColour (outline);
            g.drawVerticalLine (area.getX(), 0.0f, (float) getHeight());
        }
    }

    const juce::PathStrokeType stroke (2.0f, juce::PathStrokeType::beveled, juce::PathStrokeType::rounded);
    const auto captions = captionRows();
    {
        // The trace and the stems stop short of the caption rows, so no caption lies on a line.
        juce::Graphics::ScopedSaveState unclipped (g);
        // A row of height 0 excludes nothing. The clip is undone at the end of this block, as the
        // captions are drawn into these same rows afterwards.
        g.excludeClipRegion (getLocalBounds().removeFromTop (captions.valueRow));
        g.excludeClipRegion (getLocalBounds().removeFromBottom (captions.numberRow));
        g.setColour (outline);
        g.strokePath (lines, stroke);
        g.setColour (findColour (juce::Slider::rotarySliderFillColourId));
        g.strokePath (stems, stroke);
    }

    paintStepCaptions (g, captions);
}

VeltoSeqParamGraph::CaptionRows VeltoSeqParamGraph::captionRows() const
{
    // Each step's value along the top and its number along the bottom, where the columns are wide
    // enough to read them; narrower columns number every eighth step beside its strong line.
    CaptionRows rows;
    if (stepRectangles.isEmpty())
        return rows;
    rows.valueFont = stepCaptionFont();
    rows.everyStep = showsStepCaptions();
    // In narrow columns the fitted font falls below the smallest caption height, so the numbers,
    // which may spread over eight columns, are raised to it.
    rows.numberFont = rows.everyStep
                          ? rows.valueFont
                          : rows.valueFont.withHeight (juce::jmax (smallestStepCaption, rows.valueFont.getHeight()));
    rows.eighthWidth = stepRectangles.getReference (0).getWidth() * juce::jmin (8, numSteps);
    // The 4 spare pixels leave space for the 3 that paintStepCaptions trims on the left.
    const auto numbersFit =
        rows.everyStep || rows.numberFont.getStringWidthFloat (widestStepNumber) + 4.0f <= (float) rows.eighthWidth;
    // A height of 0 tells both the clipping in paint and paintStepCaptions that the row is absent.
    rows.valueRow = rows.everyStep ? captionRowHeight (rows.valueFont) : 0;
    rows.numberRow = numbersFit ? captionRowHeight (rows.numberFont) : 0;
    return rows;
}

void VeltoSeqParamGraph::paintStepCaptions (juce::Graphics& g, const CaptionRows& rows) const
{
    const auto& look = getLookAndFeel();
    const auto ink = AppColourIds::find (look, AppColourIds::buttonOffInkColourId);
    // The values take the accent's shade that reads as text on the panel grey.
    const auto valueInk = AppColourIds::find (look, AppColourIds::boxTextColourId);

    for (int step = 0; step < stepRectangles.size(); ++step)
    {
        const auto& area = stepRectangles.getReference (step);
        if (rows.valueRow > 0)
        {
            g.setFont (rows.valueFont);
            g.setColour (valueInk);
            g.drawText (juce::String (values[(size_t) step]), area.withHeight (rows.valueRow),
                        juce::Justification::centred, false);
        }
        // In narrow columns this draws 1, 9, 17 and so on, each with the width of eight columns to
        // itself.
        if (rows.numberRow > 0 && (rows.everyStep || step % 8 == 0))
        {
            g.setFont (rows.numberFont);
            g.setColour (ink.withMultipliedAlpha (0.7f));
            const auto cell = rows.everyStep ? area : area.withWidth (rows.eighthWidth).withTrimmedLeft (3);
            g.drawText (juce::String (step + 1), cell.withTop (area.getBottom() - rows.numberRow),
                        rows.everyStep ? juce::Justification::centred : juce::Justification::centredLeft, false);
        }
    }
}
