/*
 * Plays the host's part for a plugin editor: it has the processor create one, shows it in a
 * window, and takes it down in the order the framework needs.
 */
#include "support/gui/HostedPluginEditor.h"

#include "app/tabbar/Velto_Tab_Bar.h"

HostedPluginEditor::HostedPluginEditor (juce::AudioProcessor& processorToHost)
    : processor (processorToHost)
{
    window.setUsingNativeTitleBar (true);
}

HostedPluginEditor::~HostedPluginEditor() { close(); }

VaziruraV3AudioProcessorEditor& HostedPluginEditor::open()
{
    build();
    show();
    return *editor;
}

VaziruraV3AudioProcessorEditor& HostedPluginEditor::build()
{
    close();
    editor.reset (dynamic_cast<VaziruraV3AudioProcessorEditor*> (processor.createEditorIfNeeded()));
    jassert (editor != nullptr);
    return *editor;
}

void HostedPluginEditor::show()
{
    // The window only borrows the editor; `editor` owns it, so `close` has to clear the window
    // before deleting.
    window.setContentNonOwned (editor.get(), true);
    window.setVisible (true);
}

void HostedPluginEditor::close()
{
    if (editor == nullptr)
        return;

    window.clearContentComponent();
    // Until told this, the processor keeps the old editor as its active one, and
    // `createEditorIfNeeded` would hand that back instead of a new one.
    processor.editorBeingDeleted (editor.get());
    editor.reset();
}

Velto_Tab* HostedPluginEditor::tabOf (const juce::ValueTree& deviceTree) const
{
    if (editor == nullptr)
        return nullptr;

    auto& bar = editor->getTabManager().getTabBar();
    for (int i = 0; i < bar.getNumTabs(); ++i)
        if (bar.getTab (i)->getDeviceTree() == deviceTree)
            return bar.getTab (i);
    return nullptr;
}

Velto_Tab* HostedPluginEditor::shownTab() const
{
    return editor != nullptr ? dynamic_cast<Velto_Tab*> (editor->getTabManager().getCurrentContent()) : nullptr;
}
