/*
 * Shows an instrument's firmware version and starts its update, working through two children of
 * the device tree. Version text arrives by two paths, a change in the discovery child or a notice
 * from the frame, and whichever comes last is what the label shows. A click goes the other way,
 * into the updater child, whose error is read back after the write. The Style chosen at
 * construction decides the wording and which of these steps are taken.
 */
#include "pages/settings/FirmwarePanel.h"

#include "app/popups/QVT_Info_Popup.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "editor/controls/UnreportedValue.h"
#include "editor/controls/ZelkaButton.h"

#include <iostream>

namespace
{
/** A version as the panel shows it; the unreported mark until the instrument has told it ("-" or nothing). */
juce::String shownFirmwareVersion (const juce::String& version, bool withV)
{
    // Both forms of "not reported" are caught before the prefix is added, so "-" can't appear as
    // "v-".
    if (version.isEmpty() || version == "-")
        return unreportedValueText;
    return withV ? "v" + version : version;
}
} // namespace

FirmwarePanel::Style FirmwarePanel::zelkaDravikStyle()
{
    return { "Firmware Version", "Check for Update", "Update To Version ", true, false, false };
}

FirmwarePanel::Style FirmwarePanel::tovinWendraStyle (const juce::String& caption)
{
    return { caption, "CHECK FOR UPDATE", "UPDATE TO VERSION ", false, true, true };
}

FirmwarePanel::Style FirmwarePanel::firstTovinStyle()
{
    return { "CURRENT VERSION", "CHECK FOR UPDATE", "UPDATE TO VERSION ", false, true, false, true };
}

FirmwarePanel::FirmwarePanel (juce::ValueTree tree, const Style& panelStyle, std::unique_ptr<juce::Button> button,
                              juce::Component& popupOpener)
    : deviceTree (std::move (tree))
    , discovery (deviceTree.getChildWithName (QVT_Tree_Ids::discovery))
    , style (panelStyle)
    , opener (popupOpener)
    , updateButton (std::move (button))
{
    // Label texts are set without notification throughout, as they are display only and no label
    // listener should take them for an edit.
    caption.setText (style.caption, juce::dontSendNotification);
    for (auto* label : { &caption, &versionLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        label->setEditable (false);
        label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    }

    setButtonText (style.checkText);
    updateButton->addListener (this);
    // The label is filled by hand once, since the listener added next hears later changes only.
    showTreeVersion();
    discovery.addListener (this);
}

FirmwarePanel::~FirmwarePanel()
{
    // The tree's data is shared and can outlive the panel, so the panel must leave its listener
    // list before it goes.
    discovery.removeListener (this);
    updateButton->removeListener (this);
}

void FirmwarePanel::addTo (juce::Component& page)
{
    // The page becomes the parent of the three components, but the panel still owns them.
    for (auto* component : std::initializer_list<juce::Component*> { &caption, &versionLabel, updateButton.get() })
        page.addAndMakeVisible (component);
}

void FirmwarePanel::setVisible (bool shouldShow)
{
    for (auto* component : std::initializer_list<juce::Component*> { &caption, &versionLabel, updateButton.get() })
        component->setVisible (shouldShow);
}

void FirmwarePanel::setFirmwareVersions (const juce::String& current, const juce::String& latest, bool newerAvailable)
{
    if (style.plainNotice)
    {
        // The text is stored and shown unaltered here: no "v" is added, and an empty version stays
        // empty instead of becoming the unreported mark.
        currentVersion = current;
        versionLabel.setText (current, juce::dontSendNotification);
        if (newerAvailable)
            showNewerFirmware (latest);
        return;
    }

    // A failed check leaves the panel as it was.
    if (latest.contains ("Error:"))
        return;

    // The version must be set before showNewerFirmware, which appends its mark to the label's
    // present text. With the Tovin and Wendra style, current "1.2" and latest "1.3" give "v1.2
    // (NEWER AVAILABLE)" and the button "UPDATE TO VERSION 1.3".
    setCurrentVersion (current);
    std::cout << "Current Version: " << current << " latestVersion: " << latest << " " << (newerAvailable ? 1 : 0)
              << std::endl;

    if (newerAvailable)
        showNewerFirmware (latest);
}

void FirmwarePanel::showNewerFirmware (const juce::String& latest)
{
    setButtonText (style.updateToText + latest);
    if (style.marksNewerVersion)
        versionLabel.setText (versionLabel.getText() + " (NEWER AVAILABLE)", juce::dontSendNotification);
}

void FirmwarePanel::setCurrentVersion (const juce::String& version)
{
    currentVersion = version;
    // The "v" is added here whatever treeVersionWithV says; that flag governs only text taken from
    // the tree.
    versionLabel.setText (shownFirmwareVersion (version, true), juce::dontSendNotification);
}

void FirmwarePanel::buttonClicked (juce::Button*)
{
    // Tested before the tree is touched, so a refused click leaves the updater's state as it was.
    if (style.refusesInPlugin && !juce::JUCEApplicationBase::isStandaloneApp())
    {
        new QVT_Info_Popup (&opener, 0, "Check for Update", refusalMessage, { "OK" });
        return;
    }

    // The update engine checks the server within this write and leaves its verdict in Error.
    auto updater = deviceTree.getChildWithName (QVT_Tree_Ids::updater);
    updater.setProperty (QVT_Tree_Ids::state, "Primed", nullptr);

    if (style.plainNotice)
        return;

    // Read only after the state is written, because the verdict belongs to the check which that
    // write sets off. "-" counts as no error, like an empty text.
    const auto error = updater[QVT_Tree_Ids::error].toString();
    if (error.isNotEmpty() && error != "-")
        new QVT_Info_Popup (&opener, 1, "Update", error, { "OK" });
}

void FirmwarePanel::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    // A tree listener also hears changes in nodes below its own, and other properties of the same
    // node, so both are compared.
    if (node != discovery || property != QVT_Tree_Ids::version)
        return;

    // The label is refreshed before the callback, so a page that reads it there finds the new
    // version. currentVersion is not touched: it holds what a notice or setCurrentVersion last
    // gave.
    showTreeVersion();
    if (onTreeVersionChanged)
        onTreeVersionChanged (discovery[QVT_Tree_Ids::version].toString());
}

void FirmwarePanel::setButtonText (const juce::String& text)
{
    updateButton->setButtonText (text);
    // A ZelkaButton is given its label text separately as well; for another kind of button the
    // cast yields null and the ordinary text is enough.
    if (auto* pill = dynamic_cast<ZelkaButton*> (updateButton.get()))
        pill->setLabelText (text);
}

void FirmwarePanel::showTreeVersion()
{
    // A missing child or property reads as an empty string, which is then shown as the unreported
    // mark.
    const auto version = discovery[QVT_Tree_Ids::version].toString();
    versionLabel.setText (shownFirmwareVersion (version, style.treeVersionWithV), juce::dontSendNotification);
}
