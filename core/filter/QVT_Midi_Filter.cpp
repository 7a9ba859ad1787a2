/*
 * Keeps a list of message tests in step with one tree: adding a filter writes its flag out, a
 * later property change reads it back, and the list is asked with those flags.
 */
#include "core/filter/QVT_Midi_Filter.h"

QVT_Midi_Filter::QVT_Midi_Filter (juce::ValueTree filterTree)
    : tree (std::move (filterTree))
{
    tree.addListener (this);
}

QVT_Midi_Filter::~QVT_Midi_Filter() { tree.removeListener (this); }

bool QVT_Midi_Filter::addFilter (Filter filter)
{
    if (!filter.test)
    {
        juce::Logger::writeToLog ("[QVT_Midi_Filter] Filter \"" + filter.name.toString() +
                                  "\" has no test and was not added.");
        return false;
    }

    // This object is left out of the notification, so the write does not come back as a change. It
    // replaces whatever the property held, so a stored state must be written after the filter is
    // added.
    tree.setPropertyExcludingListener (this, filter.name, filter.blocking ? "True" : "False", nullptr);
    filters.add (std::move (filter));
    return true;
}

bool QVT_Midi_Filter::shouldDrop (const juce::MidiMessage& message) const
{
    for (const auto& filter : filters)
        if (filter.blocking && filter.test (message))
            return true;

    return false;
}

void QVT_Midi_Filter::valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property)
{
    if (changedTree != tree)
        return;

    for (auto& filter : filters)
    {
        if (filter.name == property)
        {
            filter.blocking = tree[property].toString() == "True"; // exactly "True": "true" or "1" pass
            return;
        }
    }
}
