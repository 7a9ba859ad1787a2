#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A sample slot of the rhythm machine's sample page: a flat dark box with its 1-based number that
    clicks like a button and takes items dragged within the page. While something is dragged over
    it, it shows "+" on translucent orange; a drop hands the drag description (as text) and the
    slot's index to the listeners and marks the slot filled. The page, the drag container, reads
    and sends the sample. */
class TovinDragAndDropTextButton : public juce::Component,
                                   public juce::DragAndDropTarget,
                                   private juce::Button::Listener
{
public:
    /** Hears what is dragged over and dropped on the slots. The index is the slot number - 1 as an
        unsigned byte, so a slot text that is not a number gives 255. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void dragOverSlotChanged (int index, bool isOver) = 0;
        virtual void descriptionDropped (int index, juce::String description) = 0;
    };

    explicit TovinDragAndDropTextButton (const juce::String& slotText);
    ~TovinDragAndDropTextButton() override;

    /** Listeners are told last-added first; adding one twice has no effect. */
    void addListener (Listener* listener);
    /** Slot clicks reach `listener` with the inner button as their source. */
    void addButtonListener (juce::Button::Listener* listener);

    /** Whether the slot holds a sample: a lighter background and white text. */
    void setFilled (bool shouldBeFilled);
    /** Whether clicks toggle the slot; turning it off also turns the slot off, without a notice. */
    void setToggleable (bool shouldToggle);
    bool getToggleState() const { return innerButton.getToggleState(); }
    /** Shows "+" on the drag-over colour without a drag, hiding the hover colours. */
    void setShowPlus (bool shouldShowPlus);
    /** Paints the pressed colour (true) or the normal one. */
    void setHighlighted (bool shouldHighlight);
    bool isHighlighted() const { return currentColour == juce::Colour (downColour); }

    int getIndex() const;
    const juce::TextButton& getInnerButton() const { return innerButton; }

    void paint (juce::Graphics&) override;
    void resized() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    /** Backgrounds: normal and under the mouse for an empty and a filled slot, pressed (also after
        a drop and while toggled on), and while dragged over; text of an empty and a filled slot. */
    struct Backgrounds
    {
        juce::uint32 normal, over;
    };
    static constexpr Backgrounds emptyColours { 0xff000000, 0xff1a1a1a }, filledColours { 0xff1a1a1a, 0xff2a2a2a };
    static constexpr juce::uint32 downColour = 0xfff47b20, dragOverColour = 0x40f47b20;
    static constexpr juce::uint32 emptyTextColour = 0xff707070, filledTextColour = 0xffffffff;

private:
    void buttonClicked (juce::Button*) override {}
    void showColour (juce::Colour colour);

    bool showPlus = false;
    Backgrounds colours = emptyColours;
    juce::Colour currentColour { emptyColours.normal };
    juce::TextButton innerButton;
    const juce::String slotText;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinDragAndDropTextButton)
};
