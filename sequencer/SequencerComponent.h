#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** A lane of the sequencer page: the note lane or one of the four animation lanes. The page drives
    every lane through these operations and hears from it through the listener; the operations a
    kind of lane has no use for do nothing unless it overrides them. Wheel and pinch over a lane
    move its window of steps, change its octave or zoom its note rows. */
class SequencerComponent : public juce::Component
{
public:
    /** The sequencer page. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void visibleStepsChanged (SequencerComponent* lane, int firstStep, int numSteps) = 0;
        /** `lane` may be null; `previousParameterId` is -1 when there was none. */
        virtual void laneParameterChanged (SequencerComponent* lane, int laneIndex, int parameterId,
                                           int previousParameterId) = 0;
        virtual void stepValueChanged (int laneIndex, int step, int value) = 0;
        /** `velocity` is 0 for a note switched off. */
        virtual void noteChanged (int step, int note, int slot, bool on, int velocity) = 0;
    };

    void setListener (Listener* newListener) { listener = newListener; }

    /** True when recording is off. */
    virtual void recordStateChanged (bool) {}
    virtual void setNumSteps (int steps) = 0;
    virtual void setVisibleSteps (int firstStep, int numSteps) = 0;
    /** 0 Realtime, 1 Step Seq. */
    virtual void setSequencerMode (int) {}
    virtual void setLaneParameter (int) {}
    virtual void otherLaneParameterChanged (int, int) {}
    /** The animated parameter's id; -1 for a lane that animates none. */
    virtual int getLaneParameter() { return -1; }
    /** Applies an incoming step edit; returns the one step it changed, none when it changed no single step. */
    virtual std::optional<int> handleStepEdit (const juce::MidiMessage&) { return std::nullopt; }
    virtual void setNoteBlock (const juce::Array<juce::uint8>&) {}
    virtual void setSettingsBlock (const juce::Array<juce::uint8>&) {}
    virtual void setStepValue (int, int) {}
    virtual void setAllStepValues (int) {}
    virtual juce::Component* getControlComponent() = 0;
    /** Moves the window's first step; a move past step 63 or before step 0 does not happen. */
    virtual void moveVisibleSteps (int delta) = 0;
    virtual void changeOctave (int) {}
    /** +1 shows fewer note rows, -1 more. */
    virtual void zoomSteps (int) {}

    /** Twice the vertical wheel movement changes the octave once it adds up past one either way,
        twice the horizontal one moves the window a step the other way. */
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;
    /** The fifth power of the pinch scale zooms once it adds up past a factor of two either way. */
    void mouseMagnify (const juce::MouseEvent&, float scaleFactor) override;

protected:
    SequencerComponent() = default;

    Listener* listener = nullptr;

private:
    double verticalWheel = 0.0;
    double horizontalWheel = 0.0;
    double zoom = 1.0;
};
