#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** First-generation binding of a widget to one property of a tree node. It creates the missing
    nodes on its path, shows the property on the first message-loop pass after construction and at
    every change, writes the widget's changes back through the undo manager, and disables the
    widget when the node needs a newer version than its root. */
class QVT_Component : public juce::ValueTree::Listener, private juce::AsyncUpdater
{
public:
    struct Settings
    {
        juce::ValueTree root;
        /** Gives the node every standard parameter property that it lacks, as 0. */
        bool addStandardProperties = true;
        /** True: every token names a node and the property is "Value"; false: the last token names
            the property. */
        bool pathNamesNodesOnly = true;
        /** Node types separated by "/". */
        juce::String path;
        juce::UndoManager* undoManager = nullptr;
    };

    QVT_Component (juce::Component* owner, const Settings& settings);
    ~QVT_Component() override;

    /** The one path through which values move: from the tree it is shown first; either way it is
        then written to the node when it differs from what the node holds. */
    void transferValue (const juce::Value& value, bool fromTree);

    /** Copies the node's "Min" and "Max"; true when both exist and differ. */
    bool readRange (juce::Value& minimum, juce::Value& maximum) const;

    const juce::ValueTree& getNode() const { return node; }
    const juce::Identifier& getProperty() const { return property; }

protected:
    virtual void applyToWidget (const juce::var& value) = 0;

    juce::Component* const owner;
    juce::ValueTree root;
    juce::ValueTree node;
    juce::UndoManager* undoManager;
    juce::Identifier property;
    const juce::Identifier useCountProperty { "A-UseCount" };

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& changed) override;
    void handleAsyncUpdate() override;

    JUCE_DECLARE_NON_COPYABLE (QVT_Component)
};
