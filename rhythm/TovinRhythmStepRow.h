#pragma once

#include "core/time/QVT_Timer_Source.h"
#include "editor/controls/TovinDrumGridButton.h"
#include "editor/framework/UiSection.h"
#include "frames/device/TovinRhythmMessages.h"

#include <array>
#include <memory>
#include <vector>

class TovinRhythmSection;

/** One track of sixteen rhythm steps. A press toggles a step (as the mouse button goes down); a
    drag paints the pressed step's new state over the steps it crosses; holding a press for 1500 ms
    clears the row, for 3000 ms every row of the owner. The instrument's step control change of the
    row's track sets a step silently; one with bit 4 clears the row, each cleared step telling its
    change. The pattern page's row and the fill grid's row differ in what a step change does. */
class TovinRhythmStepRow : public juce::Component, public UiSection, private juce::Button::Listener
{
public:
    static constexpr int stepCount = 16;
    static constexpr int holdMs = 1500;
    static constexpr int firstStepCc = TovinRhythmMessages::firstStepCc;

    ~TovinRhythmStepRow() override;

    int getTrack() const { return track; }

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Step i takes entry i, off beyond the end. */
    void setSteps (const std::vector<bool>& steps);

    /** Turns off every lit step, each telling its change. */
    void clearRow();

    void setZoomed (bool shouldZoom);
    bool isZoomed() const { return zoomed; }

    /** Full orange on an active row, half-transparent on an inactive one. */
    void setActiveColour (bool active);

    /** The first step whose bounds on the screen hold the point, or null. */
    TovinDrumGridButton* stepButtonAt (juce::Point<int> screenPosition);

    TovinDrumGridButton& getStepButton (int step) { return *stepButtons[(size_t) step]; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

protected:
    /** `setStepsNotifies`: whether `setSteps` tells each changed step as a click would. */
    TovinRhythmStepRow (TovinRhythmSection& frame, int track, juce::Colour onColour, bool setStepsNotifies);

    /** A step the user (or a clear) turned on or off. */
    virtual void stepChanged (int step, bool on) = 0;

    /** The 3000 ms hold: `clearRow` on each row of the owner. */
    virtual void clearAllRows() = 0;

    TovinRhythmSection& frame;

private:
    void buttonClicked (juce::Button*) override;
    void tick();

    const int track;
    const bool setStepsNotifies;
    std::array<std::unique_ptr<TovinDrumGridButton>, stepCount> stepButtons;
    std::unique_ptr<QVT_Timer_Source::Timer> holdTimer;
    bool zoomed = false;
    bool mouseIsDown = false;
    bool clearStage = false;
    TovinDrumGridButton* pressedButton = nullptr;
    TovinDrumGridButton* lastDragButton = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmStepRow)
};
