#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The firmware part of every settings page: a caption, the instrument's firmware version and the
    button that starts an update. The page owns the panel, adds its three components and places
    them; the panel fills them in.

    The version shows the device tree's `Discovery` `Version` and follows its changes; the frame's
    firmware notice (`setFirmwareVersions`) replaces it and announces a newer firmware on the
    button. A click writes "Primed" into the `Updater` child's `State`, which hands the update to
    the update engine, and shows the engine's error, if it left one, in a popup. Message thread. */
class FirmwarePanel : private juce::Button::Listener, private juce::ValueTree::Listener
{
public:
    /** What the pages' panels differ in. */
    struct Style
    {
        juce::String caption;
        juce::String checkText;    // the button before any newer firmware is known
        juce::String updateToText; // followed by the latest version
        /** The version from the tree shows with a "v" in front (the Zelka and Dravik pages). */
        bool treeVersionWithV;
        /** A newer firmware also marks the version " (NEWER AVAILABLE)". */
        bool marksNewerVersion;
        /** In a plug-in host the click is refused with a popup (updates run in the application). */
        bool refusesInPlugin;
        /** The first Tovin models' notice and click: the version shows as given, without the
            "Error:" test or the diagnostic line, and a click only primes the updater. */
        bool plainNotice = false;
    };

    /** The Zelka and Dravik pages' panel, with their pill button. */
    static Style zelkaDravikStyle();
    /** The Wendra and Tovin synthesizer 2.0 pages' panel; `caption` differs with the screen. */
    static Style tovinWendraStyle (const juce::String& caption);
    /** The first Tovin synthesizer's and the Tovin rhythm machine's panel. */
    static Style firstTovinStyle();

    /** `popupOpener` is the page: the popups open on the overlay of its window. */
    FirmwarePanel (juce::ValueTree deviceTree, const Style& style, std::unique_ptr<juce::Button> updateButton,
                   juce::Component& popupOpener);
    ~FirmwarePanel() override;

    /** Adds the caption, the version and the button to the page. */
    void addTo (juce::Component& page);
    void setVisible (bool shouldShow);

    /** The frame's firmware notice. A latest version that says "Error:" changes nothing. */
    void setFirmwareVersions (const juce::String& current, const juce::String& latest, bool newerAvailable);
    void showNewerFirmware (const juce::String& latest);
    void setCurrentVersion (const juce::String& version);
    const juce::String& getCurrentVersion() const { return currentVersion; }

    /** Called after the version follows a change of `Discovery` `Version`, with the new value. */
    std::function<void (const juce::String&)> onTreeVersionChanged;

    juce::Label& getCaption() { return caption; }
    juce::Label& getVersionLabel() { return versionLabel; }
    juce::Button& getUpdateButton() { return *updateButton; }

    static constexpr const char* refusalMessage = "Please use the standalone version of VAZIRura for firmware updates.";

private:
    void buttonClicked (juce::Button*) override;
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;

    void setButtonText (const juce::String& text);
    void showTreeVersion();

    juce::ValueTree deviceTree, discovery;
    const Style style;
    juce::Component& opener;
    juce::Label caption, versionLabel;
    std::unique_ptr<juce::Button> updateButton;
    juce::String currentVersion { "1.0" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwarePanel)
};
