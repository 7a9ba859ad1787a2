/*
 * Builds a settings form whose controls read the manager tree once, in the constructor, and write
 * each click straight back to it. The constructor gives the children their texts, states and
 * handlers and then opens the form on the overlay; the layout method places them by the popup's
 * current height. The device selector is made only when the audio manager supplies a framework
 * manager, and the form lays itself out without one too.
 */
#include "app/audiosettings/QVT_Audio_Settings_Popup.h"

#include "core/trees/QVT_Tree_Ids.h"

namespace
{
constexpr int popupTag = 1;
constexpr int tabSwitchGroup = 1;
constexpr int rowsPerPopup = 16;
constexpr int rowInset = 5;
} // namespace

QVT_Audio_Settings_Popup::QVT_Audio_Settings_Popup (juce::Component* opener, int, const juce::String& title,
                                                    const juce::String&, QVT_Audio_Device_Manager& audio,
                                                    juce::ValueTree tree)
    : QVT_Popup (opener, popupTag, true)
    , managerTree (std::move (tree))
{
    setLogoPlacement (0, 0.5);
    viewport.setScrollBarsShown (true, false);

    if (auto* frameworkManager = audio.getAudioDeviceManager())
    {
        // Outputs only, as one stereo pair; the instruments' MIDI is not the framework's business.
        deviceSelector = std::make_unique<juce::AudioDeviceSelectorComponent> (*frameworkManager, 0, 0, 2, 2, false,
                                                                               false, true, false);
        // The false leaves ownership with `deviceSelector`; the viewport only borrows the
        // component.
        viewport.setViewedComponent (deviceSelector.get(), false);
    }

    addAndMakeVisible (viewport);

    // Half as tall again as the base popup, as far as the window allows, centred in it.
    if (auto* owner = getOverlay())
    {
        // A base height of 400 becomes 600, but in an overlay 500 high it stops at 500. The cast
        // gives both arguments of jmin the same type.
        setSize (getWidth(), (int) juce::jmin (getHeight() * 1.5, (double) owner->getHeight()));
        setCentrePosition (owner->getLocalBounds().getCentre());
    }

    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    okButton.onClick = [this] { close(); };
    addAndMakeVisible (okButton);

    forwardingLabel.setText ("Midi Forwarding", juce::dontSendNotification);
    forwardingLabel.setJustificationType (juce::Justification::centredRight);
    // Only the exact text "True" switches it on, so a missing property shows as off. The click
    // handler must keep writing the same spelling.
    forwardingToggle.setToggleState (managerTree[QVT_Tree_Ids::midiForwarding].toString() == "True",
                                     juce::dontSendNotification);
    forwardingToggle.onClick = [this]
    {
        managerTree.setProperty (QVT_Tree_Ids::midiForwarding, forwardingToggle.getToggleState() ? "True" : "False",
                                 nullptr);
    };
    addAndMakeVisible (forwardingLabel);
    addAndMakeVisible (forwardingToggle);

    tabSwitchLabel.setText ("Midi Tab Switch", juce::dontSendNotification);
    tabSwitchLabel.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (tabSwitchLabel);

    // Each option: its label, its toggle and the value it stores ("CCs" stores "CC").
    struct Option
    {
        juce::Label& label;
        RadioChoiceButton& toggle;
        const char* text;
        const char* value;
    };
    const Option options[] = { { offLabel, offToggle, "Off", "Off" },
                               { ccsLabel, ccsToggle, "CCs", "CC" },
                               { allLabel, allToggle, "All", "All" } };

    const auto current = managerTree[QVT_Tree_Ids::midiTabSwitch].toString();
    for (const auto& option : options)
    {
        option.label.setText (option.text, juce::dontSendNotification);
        option.toggle.setRadioGroupId (tabSwitchGroup);
        // A stored "CC" lights the second toggle; a missing or unknown value leaves all three off.
        // Without a notification, opening the form writes nothing to the tree.
        option.toggle.setToggleState (current == option.value, juce::dontSendNotification);
        // Captures the value's pointer, not the option: the array ends with the constructor, while
        // the string literal lives as long as the program.
        option.toggle.onClick = [this, value = option.value] { writeTabSwitch (value); };
        addAndMakeVisible (option.toggle);
        addAndMakeVisible (option.label);
    }

    openOnOverlay();
}

// Detaches the borrowed selector while it and the viewport both still exist.
QVT_Audio_Settings_Popup::~QVT_Audio_Settings_Popup() { viewport.setViewedComponent (nullptr, false); }

juce::ToggleButton& QVT_Audio_Settings_Popup::getTabSwitchToggle (int index) noexcept
{
    // Out-of-range numbers fall to the nearest end: -1 gives "Off" and 5 gives "All".
    return index <= 0 ? offToggle : index == 1 ? ccsToggle : allToggle;
}

void QVT_Audio_Settings_Popup::writeTabSwitch (const char* value)
{
    managerTree.setProperty (QVT_Tree_Ids::midiTabSwitch, value, nullptr);
}

// Every part is cut off the same shrinking `area`, so the order of the cuts is the order on
// screen. The "OK" row is cut first, which keeps its place when the height runs short.
void QVT_Audio_Settings_Popup::layoutContent (juce::Graphics&, juce::Rectangle<int> area)
{
    // Rows of a sixteenth of the popup's height, top down: the title, the forwarding switch, the
    // tab-switch options, then the device selector at its own height (scrolling when the popup is
    // too low for it); "OK" closes the form at the bottom right.
    const auto rowHeight = getHeight() / rowsPerPopup;
    // A third of the width, but no more than an inset row holds: 600 gives 200, while 12 gives 2
    // rather than 4. The jmax keeps widths under 10 from going negative.
    const auto labelWidth = juce::jmin (juce::jmax (0, area.getWidth() - 2 * rowInset), area.getWidth() / 3);
    // Holds `area` by reference, so each call moves on to the next row. With rows of 40 and 30
    // left, it returns 30 and later calls return empty rows.
    const auto takeRow = [&area, rowHeight] { return area.removeFromTop (juce::jmin (area.getHeight(), rowHeight)); };

    auto okRow = area.removeFromBottom (juce::jmin (area.getHeight(), rowHeight)).reduced (rowInset);
    okButton.setBounds (okRow.removeFromRight (juce::jmin (okRow.getWidth(), area.getWidth() / 4)));

    titleLabel.setFont (juce::Font ((float) rowHeight * 0.6f));
    titleLabel.setBounds (takeRow().reduced (rowInset));

    auto forwardingRow = takeRow().reduced (rowInset);
    forwardingLabel.setBounds (forwardingRow.removeFromLeft (labelWidth));
    forwardingToggle.setBounds (forwardingRow);

    auto tabSwitchRow = takeRow().reduced (rowInset);
    tabSwitchLabel.setBounds (tabSwitchRow.removeFromLeft (labelWidth));
    // At a width of 600 a toggle gets 30 and its label 50, so the three pairs take 240 beside the
    // 200 of the row's label.
    const auto toggleWidth = area.getWidth() / 20;
    const auto optionWidth = area.getWidth() / 12;
    const std::pair<juce::Component*, int> optionParts[] = { { &offToggle, toggleWidth }, { &offLabel, optionWidth },
                                                             { &ccsToggle, toggleWidth }, { &ccsLabel, optionWidth },
                                                             { &allToggle, toggleWidth }, { &allLabel, optionWidth } };
    for (const auto& [part, width] : optionParts)
        part->setBounds (tabSwitchRow.removeFromLeft (juce::jmin (tabSwitchRow.getWidth(), width)));

    auto selectorHeight = 0;
    if (deviceSelector != nullptr)
    {
        // The selector fits its height to its contents when it is laid out, so the row height and
        // width are set first and the resulting height is read last.
        deviceSelector->setItemHeight (rowHeight);
        deviceSelector->setSize (area.getWidth(), deviceSelector->getHeight());
        selectorHeight = deviceSelector->getHeight();
    }
    // With 360 left, a selector 500 high gets a viewport of 360 and scrolls; without a selector
    // the viewport's height is 0.
    viewport.setBounds (area.withHeight (juce::jmin (area.getHeight(), selectorHeight)));
}
