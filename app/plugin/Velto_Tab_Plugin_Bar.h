#pragma once

#include "app/plugin/QVT_Device_Selector.h"
#include "app/plugin/Velto_Plugin_Strip_Look.h"
#include "app/tabbar/Velto_Tab_Bar.h"

#include <memory>
#include <vector>

/** The header strip of a plug-in editor. A plug-in instance drives one instrument, chosen in the
    device selector, so the strip shows that selector and, beside it, one toggle per host MIDI filter
    reading "<filter>: Sending" or "<filter>: Blocked"; clicking a toggle switches the filter's flag.
    The toggles follow the flags, also when they change elsewhere (a host restoring its project).
    The strip's texts share one font, the largest at which every toggle shows its whole caption in
    either state at the strip's size.

    Tabs still come and go with the device trees as in the standalone strip; only their buttons and
    the scroll buttons are given no place. Message thread only. */
class Velto_Tab_Plugin_Bar : public Velto_Tab_Bar
{
public:
    explicit Velto_Tab_Plugin_Bar (QVT_Velto_Device_Manager& manager, QVT_Clock& clockToUse = QVT_Clock::system());
    ~Velto_Tab_Plugin_Bar() override;

    /** Adds the toggle of one filter, showing its current flag. */
    void createButton (const juce::Identifier& filterName);

    void paint (juce::Graphics&) override {}
    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    QVT_Device_Selector& getDeviceSelector() { return deviceSelector; }
    int getNumFilterButtons() const { return (int) filterButtons.size(); }
    juce::TextButton& getFilterButton (int index) { return *filterButtons[(size_t) index].button; }

    /** Grid columns of the strip, of which the selector takes `selectorColumns` and the toggles the
        rest: the plug-in's strip has no tabs or scroll buttons to keep room for, so the toggles run
        to its right end rather than leave an empty block there. */
    static constexpr int stripColumns = 19;
    static constexpr int selectorColumns = 7;
    static constexpr int filterColumns = stripColumns - selectorColumns;

private:
    struct FilterButton
    {
        juce::Identifier name;
        std::unique_ptr<juce::TextButton> button;
    };

    void showFlag (FilterButton& record);
    /** One font for the strip, chosen anew for the toggles' sizes. */
    void fitFont();

    Velto_Plugin_Strip_Look look;
    juce::ValueTree filterTree;
    QVT_Device_Selector deviceSelector;
    std::vector<FilterButton> filterButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Velto_Tab_Plugin_Bar)
};
