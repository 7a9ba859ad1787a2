#pragma once

#include "core/values/QVT_Value_IO.h"
#include "editor/controls/DravikRotarySlider.h"
#include "editor/controls/DravikTextSlider.h"
#include "editor/graphs/QVT_Filter_Drawer.h"
#include "pages/filter/FilterPageLayout.h"
#include "pages/filter/ZelkaDravikFilterPage.h"
#include "pages/filter/device/FilterTables.h"
#include "pages/sound/SoundPageLink.h"
#include "pages/sound/device/FirmwareGate.h"

/** The filter pages that keep their values in a private "GraphTree" (the Dravik 8 and both 5S
    models): the knobs, the type selector, the scaling selector (Dravik 8) and the picture are
    bound to the tree, and the tree's value mapper sends each written value at once, one message
    per change, and writes what the instrument reports into the tree without sending it back. */
class GraphTreeFilterPage : public ZelkaDravikFilterPage, private juce::ValueTree::Listener
{
public:
    ~GraphTreeFilterPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    void resized() override;
    void paint (juce::Graphics&) override;

    struct Controls
    {
        std::unique_ptr<QVT_Filter_Drawer_Base> picture; // the outline drawer, or the Dravik 8's plotter
        std::unique_ptr<DravikRotarySlider> cutoff, resonance, morph;
        std::unique_ptr<DravikTextSlider> type;
        std::unique_ptr<DravikTextSlider> scaling; // the Dravik 8 only
        SoundPageTitle title { "Filt" };
    };

    Controls& getControls() { return controls; }
    juce::ValueTree& getGraphTree() { return graphTree; }

protected:
    struct Variant
    {
        SoundPageLink::Route route;
        int source;
        const std::vector<FilterTables::GraphChild>& children;
        const juce::StringArray& typeNames;
        int typeCount;
        int (*patternOf) (int type); // the outline drawer's pattern of a type; none: the plotter
        const FilterPageLayout::NormalCells& normalCells;
    };

    GraphTreeFilterPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree, const Variant& variant,
                         ZelkaFamilyLookAndFeel& look);

    /** Writes the type texts and sets the range: mode 1 the first four, mode 2 all. */
    void setTypeRange (int mode);
    /** A selector bound to the tree at `path` ("child/property"), captioned. */
    std::unique_ptr<DravikTextSlider> makeSelector (const juce::String& path, const juce::String& caption);

    SoundPageLink link;

private:
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;
    /** The selector of a message id, or null for a knob's. */
    juce::Slider* selectorOf (int messageId) const;

    const Variant variant;
    juce::ValueTree graphTree;
    QVT_Value_IO valueIO;
    Controls controls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphTreeFilterPage)
};

/** The Dravik 8's page: 31 types (four before firmware 2.0), the cutoff scaling as NRPN 36/11
    from 2.0, the computed response; controllers straight to the device. */
class DravikFilterSection final : public GraphTreeFilterPage
{
public:
    DravikFilterSection (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree);
    ~DravikFilterSection() override;

    /** Mode 1: types 0..3; mode 2: 0..30; any other mode keeps the range. */
    void setFilterTypes (int mode) { setTypeRange (mode); }

private:
    std::unique_ptr<FirmwareGate> firmwareGate;
};

/** The Dravik 5S page: four types over the outline drawing; every message through the frame. */
class Dravik5SFilterSection final : public GraphTreeFilterPage
{
public:
    Dravik5SFilterSection (ZelkaDravikFrame& frame, int deviceIndex);
};

/** The Zelka 5S page: its four types over the outline drawing; every message through the frame,
    which records and echoes it. */
class Zelka5SFilterSection final : public GraphTreeFilterPage
{
public:
    Zelka5SFilterSection (ZelkaDravikFrame& frame, int deviceIndex);
};
