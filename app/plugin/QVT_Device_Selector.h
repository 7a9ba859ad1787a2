#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

/** The drop-down list with which the user chooses the instrument a plug-in instance drives. It
    lists the plug-in manager's stubs with their state and acts only by writing a stub's `Selected`:
    picking an instrument sets it "True", "Disconnect" sets the chosen one's "False"; the plug-in
    manager does the rest.

    The list reads: "Disconnect" and the chosen instrument (whatever its state), then every other
    instrument whose ports are present; only instruments that can be chosen are enabled. Message
    thread only. */
class QVT_Device_Selector : public juce::Component, private juce::ValueTree::Listener
{
public:
    enum Status
    {
        connected,
        available,
        unavailable,
        disconnected,
        loading
    };

    /** Watches the manager tree's `Plugin` > `Stubs` and, for the chosen instrument's state,
        its `Device` list. */
    explicit QVT_Device_Selector (const juce::ValueTree& managerTree);
    ~QVT_Device_Selector() override;

    void resized() override;

    /** A stub's state as the list shows it. The chosen stub is "Connected" only while its device
        exists; without one its ports could not be opened and it is "Unavailable". */
    Status stubStatus (const juce::ValueTree& stub) const;

    /** "<Name> [<status>]". */
    juce::String itemText (const juce::ValueTree& stub) const;

    juce::ComboBox& getBox() { return box; }
    juce::ValueTree getSelectedStub() const { return selectedStub; }

private:
    juce::PopupMenu::Item createItem (const juce::ValueTree& stub);
    void addDisconnectOption();
    void addStub (juce::ValueTree stub, bool appendItem);
    void rebuild();
    void findSelectedStub();
    bool hasDevice (const juce::ValueTree& stub) const;
    static juce::String stubKey (const juce::ValueTree& stub);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    const juce::StringArray statusTexts { "Connected", "Available", "Unavailable", "Disconnected",
                                          "Loading - Please ensure connection" };
    juce::ValueTree selectedStub;
    juce::ValueTree stubs;
    juce::ValueTree deviceList;
    juce::ComboBox box;
    std::map<juce::String, juce::ValueTree> stubsByKey;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVT_Device_Selector)
};
