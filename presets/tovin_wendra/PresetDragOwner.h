#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The page that starts the drags of its slot and bank buttons: a button hands over its drag
    gesture once the mouse has moved far enough, and the page decides whether a drag starts. */
class PresetDragOwner
{
public:
    virtual ~PresetDragOwner() = default;

    /** A slot or bank button was dragged more than 30 pixels; the event's component is the one
        whose name the drag carries. */
    virtual void buttonDragged (const juce::MouseEvent& event) = 0;
};

/** Which dragged items a slot or bank button takes, by component names alone: an item carries no
    data, only its button's name, the group words followed by the index. */
namespace PresetDropRules
{
/** The name without its trailing digits: the group the button belongs to. */
inline juce::String groupOf (const juce::String& name) { return name.trimCharactersAtEnd ("1234567890"); }

/** A slot takes a slot of any other group; a bank only when it is a toolbox slot. */
inline bool slotAccepts (const juce::String& own, const juce::String& source)
{
    const auto group = groupOf (own);
    if (source.contains ("BANK") && !own.contains ("TOOLBOX"))
        return false;
    return group.isNotEmpty() && !source.contains (group);
}

/** A bank takes a bank of another group. */
inline bool bankAccepts (const juce::String& own, const juce::String& source)
{
    return source.contains ("BANK") && groupOf (source) != groupOf (own);
}

/** More than 30 pixels from the press, rounded to whole pixels. */
inline bool isDragGesture (const juce::MouseEvent& event)
{
    return juce::roundToInt (event.position.getDistanceFrom (event.mouseDownPosition)) > 30;
}

inline juce::String sourceNameOf (const juce::DragAndDropTarget::SourceDetails& details)
{
    return details.sourceComponent != nullptr ? details.sourceComponent->getName() : details.description.toString();
}
} // namespace PresetDropRules
