#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

class QVTV2_Value_IO;

/** Second-generation binding of a widget to one property of a device tree's node. It never creates
    nodes and shows nothing until its creator calls refreshAll. It takes its range from the node's
    version entry for the instrument's firmware version (the node itself with direct write),
    converts values through a pair of display conversions, and writes either straight into the node
    or, for a device's parameter, into the node for the device's value mapping, which runs the
    parameter's rules on the value exactly once, stores the result and sends it. A binding without
    a rule book to answer to drops its writes. It sends no MIDI itself. */
class QVTV2_Component : public juce::ValueTree::Listener
{
public:
    using Conversion = std::function<juce::var (const juce::var&)>;

    struct Settings
    {
        /** The device tree (it holds the Discovery child). */
        juce::ValueTree root;
        /** Whose rule book takes the writes that are not direct. */
        std::shared_ptr<QVTV2_Value_IO> ruleBookOwner;
        bool pathNamesNodesOnly = true;
        juce::String path;
        /** Tree value to shown value, and back; used only when both are given. */
        Conversion toDisplay;
        Conversion fromDisplay;
        /** Writes go straight into the node, and no firmware version is checked. */
        bool directWrite = false;
    };

    explicit QVTV2_Component (const Settings& settings);
    ~QVTV2_Component() override;

    /** Checks the firmware version, then refreshes range and shown value. */
    void refreshAll();
    void refreshRange();
    void refreshFromTree();

    /** Converts and writes a shown value, then shows what the tree holds afterwards. */
    void setValueFromDisplay (const juce::var& shown);

    const juce::ValueTree& getNode() const { return node; }
    const juce::ValueTree& getVersionEntry() const { return versionEntry; }

protected:
    virtual void setAvailable (bool available) = 0;
    virtual void rangeChanged (const juce::var& minimum, const juce::var& maximum);
    virtual void showValue (const juce::var& value) = 0;

private:
    void instantiateDefaultConversionDefinitions();
    bool selectVersionEntryForFirmware();
    void writeThroughRuleBook (const juce::var& value);
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& changed) override;

    Conversion toDisplay;
    Conversion fromDisplay;
    Settings settings;
    juce::ValueTree node;
    juce::ValueTree versionEntry;
    juce::Identifier property;

    JUCE_DECLARE_NON_COPYABLE (QVTV2_Component)
};
