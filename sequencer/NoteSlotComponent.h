#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class StepComponent;

/** One cell of the steps grid: a MIDI note of one step. It holds whether the note is on, the
    voice slot it has while on, its velocity, and the marks a gesture puts on it while the pointer
    moves; its step switches it on and off (`StepComponent`), which is also what keeps the slots of
    a step apart.

    A cell is data, not a window component: the grid draws every shown cell itself, so the 8,192
    cells of a sequence cost no more than their fields. A change to what a cell looks like asks
    its canvas (the grid) to redraw the cell's area. */
class NoteSlotComponent
{
public:
    /** The grid's bridge to the instrument. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The cell was switched on or off; a cell switched off still carries the slot it had. */
        virtual void noteSlotChanged (NoteSlotComponent& cell) = 0;
        /** A gesture set the velocity of a note that stays on. */
        virtual void noteVelocityChanged (NoteSlotComponent& cell) = 0;
    };

    /** Where the cell is drawn. */
    class Canvas
    {
    public:
        virtual ~Canvas() = default;
        virtual void repaintCell (const NoteSlotComponent& cell) = 0;
    };

    static constexpr int defaultVelocity = 100;

    NoteSlotComponent (int step, int note);

    int getStep() const { return step; }
    int getNote() const { return note; }
    int getSlot() const { return slot; }
    bool isOn() const { return on; }
    bool isWhiteKey() const { return whiteKey; }
    int getVelocity() const { return velocity; }
    int getShownVelocity() const { return shownVelocity; }
    bool isInSequence() const { return inSequence; }

    /** Velocity and shown velocity, clamped to 1-127; kept while the note is off. */
    void setVelocity (int newVelocity);
    /** The velocity drawn while a gesture previews a change, clamped to 1-127. */
    void setShownVelocity (int newVelocity);
    void commitShownVelocity() { setVelocity (shownVelocity); }
    void setInSequence (bool isInside);

    /** The gesture marks. */
    struct Marks
    {
        bool dropOutline = false; // the destination of a move
        bool removal = false;     // the note will go
        bool noRoom = false;      // the note cannot get a slot
        bool selected = false;
        bool preview = false; // inside the gesture's range
        bool add = false;     // the note will be switched on

        bool operator== (const Marks& other) const
        {
            return dropOutline == other.dropOutline && removal == other.removal && noRoom == other.noRoom &&
                   selected == other.selected && preview == other.preview && add == other.add;
        }
    };

    const Marks& getMarks() const { return marks; }
    void setDropOutline (bool shouldShow) { setMark (marks.dropOutline, shouldShow); }
    void setRemovalMark (bool shouldShow) { setMark (marks.removal, shouldShow); }
    void setNoRoomMark (bool shouldShow) { setMark (marks.noRoom, shouldShow); }
    void setSelected (bool shouldBeSelected) { setMark (marks.selected, shouldBeSelected); }
    void setPreviewMark (bool shouldShow) { setMark (marks.preview, shouldShow); }
    void setAddMark (bool shouldShow) { setMark (marks.add, shouldShow); }
    /** Clears every mark but no-room. */
    void clearMarks();
    void setMarks (const Marks& newMarks);

    /** Who hears of a cell's changes and where it is drawn: one for all the cells of a grid. */
    struct Owners
    {
        Listener* listener = nullptr;
        Canvas* canvas = nullptr;
    };

    /** The owners outlive the cell or are unset first. */
    void setOwners (const Owners* newOwners) { owners = newOwners; }

    /** Tells the listener that a gesture set the velocity, when a listener is set. */
    void reportVelocityChange();

private:
    friend class StepComponent; // switches cells on and off, keeping its slot map

    void setMark (bool& mark, bool shouldBeSet);
    void repaint();
    void reportSlotChange (const Listener* except);

    // Narrow fields and one pointer, 16 bytes: a sequence has 8,192 cells (64 steps of notes
    // 0-127, velocities 1-127, a slot below the step's slot count or -1).
    const std::uint8_t step;
    const std::uint8_t note;
    std::uint8_t velocity = defaultVelocity;
    std::uint8_t shownVelocity = defaultVelocity;
    std::int8_t slot = -1;
    const bool whiteKey;
    bool on = false;
    bool inSequence = false;
    Marks marks;
    const Owners* owners = nullptr;

    JUCE_DECLARE_NON_COPYABLE (NoteSlotComponent)
};
