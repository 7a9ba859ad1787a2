/*
 * Runs an editable grid of fills against the instrument's step reports. fillSteps holds the steps
 * on show: the rows write to it through editStep, storeChosenFill packs it for the library, and
 * loadFill replaces it from the library and sends it through the frame. A click on a fill button
 * stores pending edits first, then loads the fill or leaves its number in queuedFill. setUiVal
 * follows currentStep, ends the playing state when the bar is over and loads a queued fill at that
 * point.
 */
#include "rhythm/TovinRhythmLiveFillSection.h"

#include "core/shared/QVT_Sysex_Helpers.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"
#include "library/device/LocalRhythmFileManager.h"
#include "rhythm/TovinRhythmPageLook.h"

namespace
{
using TovinRhythmMessages::stepPositionCc;
constexpr int liveFillSlot = 127;
constexpr juce::uint32 idleFill = 0xff000000, chosenFill = 0xff1a1a1a, playingFillColour = 0xfff47b20;

void colour (juce::TextButton& button, juce::uint32 argb)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (argb));
}
} // namespace

TovinRhythmLiveFillSection::TovinRhythmLiveFillSection (TovinRhythmSection& frameToUse, TovinRhythmLiveSection&)
    : TovinRhythmPage (frameToUse)
    , library (frameToUse.getLibrary())
{
    for (int track = 0; track < trackCount; ++track)
    {
        liveRows[(size_t) track] = std::make_unique<TovinRhythmLiveRowSection> (getFrame(), track, *this);
        addAndMakeVisible (*liveRows[(size_t) track]);
    }
    for (int fill = 0; fill < fillCount; ++fill)
    {
        auto& button = fillButtons[(size_t) fill];
        button = std::make_unique<juce::TextButton> (juce::String (fill + 1));
        colour (*button, idleFill);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    // Added after the rows and buttons, so the marks are drawn on top of them.
    marks.addHighlightsTo (*this);
    marks.addFramesTo (*this);

    colour (*fillButtons[0], chosenFill);
    library.getFill (0, fillSteps);
    // Showing fill 0 runs each lit step's edit; a row's own mark is then cleared, so fill 0 stays
    // marked as edited when any of tracks 1-7 has a step on. Nothing is sent.
    for (int track = 0; track < trackCount; ++track)
    {
        std::vector<bool> steps;
        for (const auto step : fillSteps[(size_t) track])
            steps.push_back (step != 0);
        liveRows[(size_t) track]->setSteps (steps);
        fillModified[(size_t) track] = false;
    }
}

TovinRhythmLiveFillSection::~TovinRhythmLiveFillSection()
{
    // An edit waits for the next fill to be chosen before it is stored: the editor closing is the
    // last chance to keep it.
    if (fillModified[(size_t) selectedFill])
    {
        // The modified flag alone does not prove a change, because showing steps sets it too.
        // Comparing with the library avoids writing back a fill that is the same.
        TovinRhythm::StepFlags stored {};
        library.getFill (selectedFill, stored);
        if (stored != fillSteps)
            storeChosenFill();
    }
}

void TovinRhythmLiveFillSection::storeChosenFill()
{
    juce::Array<juce::uint8> packed;
    // packFlagBytes gets the address of the first flag and no count, so the layout of fillSteps
    // has to match what it reads.
    QVT_Shared::packFlagBytes (&fillSteps[0][0], packed);
    library.setFill (selectedFill, packed);
}

// The rows call this from stepChanged, for a user's change and also while setSteps shows a fill.
// It touches memory only; nothing is sent or stored here.
void TovinRhythmLiveFillSection::editStep (int track, int step, bool on)
{
    fillSteps[(size_t) track][(size_t) step] = on ? 1 : 0;
    fillModified[(size_t) selectedFill] = true;
}

void TovinRhythmLiveFillSection::buttonClicked (juce::Button* button)
{
    for (int fill = 0; fill < fillCount; ++fill)
    {
        if (button != fillButtons[(size_t) fill].get())
            continue;

        // This has to come before loadFill, which overwrites fillSteps and moves selectedFill. The
        // exchange clears the flag, so one edit is not stored again by the next click.
        if (std::exchange (fillModified[(size_t) selectedFill], false))
            storeChosenFill();

        juce::Logger::writeToLog ("currentStep = " + juce::String (currentStep));
        // At step 12 the fill loads at once; at 13, 14 or 15 it waits. Another click during the
        // wait replaces the queued number.
        if (currentStep >= fillQueueStep)
            queuedFill = fill;
        else
            loadFill (fill);
    }
}

void TovinRhythmLiveFillSection::loadFill (int fill)
{
    library.getFill (fill, fillSteps);
    getFrame().sendPattern (liveFillSlot, fillSteps);

    // Showing the steps edits the fill chosen before, as a user's change would (it still is the
    // chosen one here).
    const auto shown = fillSteps;
    // The loop reads the copy because setSteps leads back to editStep, which writes to fillSteps.
    for (int track = 0; track < trackCount; ++track)
    {
        std::vector<bool> steps;
        for (const auto step : shown[(size_t) track])
            steps.push_back (step != 0);
        liveRows[(size_t) track]->setSteps (steps);
    }

    // Idle first, then playing: when the chosen fill is chosen again both calls hit the same
    // button, and the second must win.
    colour (*fillButtons[(size_t) selectedFill], idleFill);
    colour (*fillButtons[(size_t) fill], playingFillColour);
    selectedFill = fill;
    fillPlaying = true;
    setRowColours (true);
}

void TovinRhythmLiveFillSection::setRowColours (bool playing)
{
    for (auto& row : liveRows)
        row->setActiveColour (playing);
}

void TovinRhythmLiveFillSection::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isControllerOfType (stepPositionCc))
        return;

    const int step = message.getControllerValue();
    // Steps of 16 and more have no column: such a report changes nothing.
    if (step >= stepCount)
        return;

    // The report before this one was step 15, so the bar is over. The old fill's playing state
    // ends before a queued fill loads; the other way round, the new fill would lose its playing
    // mark at once.
    if (currentStep == stepCount - 1)
    {
        if (fillPlaying)
        {
            colour (*fillButtons[(size_t) selectedFill], chosenFill);
            fillPlaying = false;
            setRowColours (false);
        }
        if (queuedFill >= 0)
            loadFill (std::exchange (queuedFill, -1));
    }
    currentStep = step;

    if (fillPlaying)
    {
        // Step 0 darkens column 15 of the bar before; step 5 darkens column 4.
        const int previous = step == 0 ? stepCount - 1 : step - 1;
        marks.columnHighlights[(size_t) previous].setVisible (false);
        marks.litColumns[(size_t) previous] = false;
        marks.columnHighlights[(size_t) step].setVisible (true);
        marks.litColumns[(size_t) step] = true;
    }
    else if (std::find (marks.litColumns.begin(), marks.litColumns.end(), true) != marks.litColumns.end())
    {
        // This also clears litColumns, so later reports skip the call until a fill plays again.
        marks.hideAllHighlights();
    }
}

void TovinRhythmLiveFillSection::resized()
{
    // The rows fill the upper half and the fill buttons the lower, four to a line: fill index 5
    // goes to column 1 of the second line, at x = w / 4 and y = h / 2 + h / 4.
    const double w = getWidth(), h = getHeight();
    for (int track = 0; track < trackCount; ++track)
        TovinRhythmPageLook::place (*liveRows[(size_t) track], 0, h * track / 16, w, h / 16);
    for (int b = 0; b < TovinRhythmGridMarks::beatCount; ++b)
        TovinRhythmPageLook::place (marks.beatFrames[(size_t) b], w * b / 4, 0, w / 4, h / 2);
    for (int k = 0; k < stepCount; ++k)
        TovinRhythmPageLook::place (marks.columnHighlights[(size_t) k], w * k / 16, 0, w / 16, h / 2);
    for (int fill = 0; fill < fillCount; ++fill)
        TovinRhythmPageLook::place (*fillButtons[(size_t) fill], w / 4 * (fill % 4), h / 2 + h / 4 * (fill / 4), w / 4,
                                    h / 4);
}
