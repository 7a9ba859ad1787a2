/*
 * Builds the plug-in's header strip from the manager's state tree: the device selector and one
 * toggle per property of the `Filter` child. A click only writes the flag into the tree; the
 * tree's change callback then updates the caption, so a click and a restored project take the same
 * path. Each resize places the buttons first and then picks the font from their new sizes.
 */
#include "app/plugin/Velto_Tab_Plugin_Bar.h"

#include "core/manager/QVT_Velto_Device_Manager.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "editor/layout/ProportionalGrid.h"

namespace
{
/** "False" passes the filter's kind of host MIDI; anything else blocks it. */
bool isSending (const juce::ValueTree& filterTree, const juce::Identifier& name)
{
    return filterTree[name].toString() == "False";
}

juce::String captionOf (const juce::Identifier& name, bool sending)
{
    return name.toString() + ": " + (sending ? "Sending" : "Blocked");
}
} // namespace

Velto_Tab_Plugin_Bar::Velto_Tab_Plugin_Bar (QVT_Velto_Device_Manager& manager, QVT_Clock& clockToUse)
    : Velto_Tab_Bar (manager, clockToUse)
    , filterTree (manager.getStateTree().getChildWithName (QVT_Tree_Ids::filter))
    , deviceSelector (manager.getStateTree())
{
    setLookAndFeel (&look);
    addAndMakeVisible (deviceSelector);

    // The properties present now decide which toggles exist and in which order; without a `Filter`
    // child there are none.
    for (int i = 0; i < filterTree.getNumProperties(); ++i)
        createButton (filterTree.getPropertyName (i));
}

Velto_Tab_Plugin_Bar::~Velto_Tab_Plugin_Bar()
{
    while (!filterButtons.empty())
        filterButtons.pop_back();
    // The base class outlives the `look` member, so its pointer to it must be dropped here.
    setLookAndFeel (nullptr);
}

void Velto_Tab_Plugin_Bar::createButton (const juce::Identifier& filterName)
{
    FilterButton record { filterName, std::make_unique<juce::TextButton> (filterName.toString()) };
    auto& button = *record.button;
    button.setClickingTogglesState (true);
    // The toggle state has already flipped when this runs. The captured reference survives the
    // move of the record into the vector, since the button itself stays at its heap address.
    button.onClick = [this, &button, filterName]
    { filterTree.setProperty (filterName, button.getToggleState() ? "False" : "True", nullptr); };

    showFlag (record);
    addAndMakeVisible (button);
    filterButtons.push_back (std::move (record));
}

void Velto_Tab_Plugin_Bar::showFlag (FilterButton& record)
{
    const auto sending = isSending (filterTree, record.name);
    // Sent without notification, or following the tree would run `onClick` and write the flag
    // back.
    record.button->setToggleState (sending, juce::dontSendNotification);
    record.button->setButtonText (captionOf (record.name, sending));
}

void Velto_Tab_Plugin_Bar::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    Velto_Tab_Bar::valueTreePropertyChanged (tree, property);

    // Trees compare by shared node, so another node with equal contents does not pass.
    if (tree != filterTree)
        return;

    for (auto& record : filterButtons)
        if (record.name == property)
            showFlag (record);
}

void Velto_Tab_Plugin_Bar::resized()
{
    ProportionalGrid strip (stripColumns, 1);
    strip.addComponent (deviceSelector, 0, 0, selectorColumns, 1);

    // Two toggles per column, filled column by column.
    const auto count = (int) filterButtons.size();
    // Rounded up so that an odd last toggle still gets a column: 7 filters need 4. Index 5 lands
    // in column 2, row 1.
    ProportionalGrid toggles (juce::jmax (1, (count + 1) / 2), 2);
    for (int j = 0; j < count; ++j)
        toggles.addComponent (*filterButtons[(size_t) j].button, (float) (j / 2), (float) (j % 2), 1, 1);
    strip.addGrid (toggles, selectorColumns, 0, filterColumns, 1);

    auto area = getLocalBounds();
    strip.performLayout (area);
    fitFont();
}

void Velto_Tab_Plugin_Bar::fitFont()
{
    // Both captions of each toggle fit, so a click never changes the strip's type size.
    std::vector<std::pair<juce::TextButton*, juce::StringArray>> captions;
    for (auto& record : filterButtons)
        captions.push_back ({ record.button.get(), { captionOf (record.name, true), captionOf (record.name, false) } });
    const auto font = Velto_Plugin_Strip_Look::largestFontFitting (captions);
    // Both heights come from the same half-pixel steps, so an exact comparison is enough.
    if (font.getHeight() == look.getFont().getHeight())
        return;
    look.setFont (font);
    // The selector's box takes the font into its text as it is told its look changed.
    sendLookAndFeelChange();
}
