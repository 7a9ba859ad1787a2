#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What an editor shows, control by control in the order of its component tree: every slider's
    value, every button's toggle state and every label's text, each as "path: value", the path
    made of the names of the control and the components it lies in. Two editors of one model that
    show the same give equal lists. */
inline juce::StringArray shownValuesOf (const juce::Component& root, const juce::String& path = {})
{
    juce::StringArray shown;
    for (auto* child : root.getChildren())
    {
        const auto childPath = child->getName().isEmpty() ? path : path + "/" + child->getName();

        if (auto* slider = dynamic_cast<const juce::Slider*> (child))
            shown.add (childPath + ": " + juce::String (slider->getValue()));
        else if (auto* button = dynamic_cast<const juce::Button*> (child))
            shown.add (childPath + ": " + (button->getToggleState() ? "on" : "off"));
        else if (auto* label = dynamic_cast<const juce::Label*> (child))
            shown.add (childPath + ": " + label->getText());

        shown.addArray (shownValuesOf (*child, childPath));
    }
    return shown;
}

/** Where two such lists part, as "position: expected / actual" lines (the first `most` of them);
    empty when they are equal. */
inline juce::String shownValuesDiffer (const juce::StringArray& expected, const juce::StringArray& actual, int most = 5)
{
    juce::StringArray lines;
    if (expected.size() != actual.size())
        lines.add ("sizes " + juce::String (expected.size()) + " / " + juce::String (actual.size()));

    for (int i = 0; i < juce::jmin (expected.size(), actual.size()) && lines.size() < most; ++i)
        if (expected[i] != actual[i])
            lines.add (juce::String (i) + ": " + expected[i] + " / " + actual[i]);

    return lines.joinIntoString ("\n");
}
