/*
 * Ties a slider's callbacks to the binding: value changes go to transferValue, drag starts to
 * countUse, and tree values come back through applyToWidget.
 */
#include "editor/controls/QVT_Slider.h"

namespace
{
juce::String lastPathToken (const juce::String& path)
{
    return path.containsChar ('/') ? path.fromLastOccurrenceOf ("/", false, false) : path;
}
} // namespace

QVT_Slider::QVT_Slider (const Settings& settings)
    : QVT_Component (this, settings)
{
    setName (lastPathToken (settings.path));

    onDragStart = [this] { countUse(); };
    onValueChange = [this] { transferValue (juce::Value (getValue()), false); };

    juce::Value minimum, maximum;

    if (readRange (minimum, maximum))
    {
        setRange ((double) minimum.getValue(), (double) maximum.getValue(), 1.0);
        // Silent, so that onValueChange does not write the minimum over the tree's value before
        // the first pass has shown it.
        setValue ((double) minimum.getValue(), juce::dontSendNotification);
    }
}

void QVT_Slider::countUse()
{
    // Changes made from here on undo apart from earlier ones; the use count below bypasses undo.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    if (node.hasProperty (useCountProperty))
        node.setProperty (useCountProperty, (int) node[useCountProperty] + 1, nullptr);
}

void QVT_Slider::applyToWidget (const juce::var& value) { setValue ((double) value, juce::sendNotificationAsync); }
