#pragma once

#include "app/tabs/Velto_Tab.h"
#include "core/handle/MidiDevice.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "editor/tabs/HiddenFrameHold.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** A model's tab with its editor: built on the per-model tab, it registers a `HiddenFrameHold`
    with the instrument's `MidiDevice` (which from then on delivers the instrument's messages to
    it), builds the model's editor frame, attaches it to the hold and adds it as the last child.
    The tab strip turns the hold on.

    A tab built with `EditorBuild::atOnce` builds its frame in its constructor and shows it at once
    only while the device is still "Waiting"; afterwards the tab base shows it as the connection
    state calls for. With `EditorBuild::whenFirstShown` the frame is built when the tab is first
    made visible, or earlier when what the hold keeps for it outgrows the hold's budget; until then
    the tab holds only the hold and what the tab base shows. An editor costs most of an
    instrument's memory, and the strip shows one tab at a time. The hold keeps what the instrument
    sends for the frame (its connection's dumps among it), so the frame, when built, shows what a
    frame built at once would.

    The hold and the frame go first when the tab goes, so the device stops delivering before
    anything else is torn down. */
template <typename ModelTab, typename Frame>
class Velto_Device_Tab : public ModelTab
{
public:
    using EditorBuild = Velto_Tab::EditorBuild;
    using MakeFrame = std::function<std::unique_ptr<Frame> (MidiDevice&)>;

    /** The frame is built from the device and the tree. */
    Velto_Device_Tab (MidiDevice& device, juce::ValueTree tree, EditorBuild build = EditorBuild::atOnce)
        : Velto_Device_Tab (device, tree, build,
                            [tree] (MidiDevice& handle) { return std::make_unique<Frame> (handle, tree); })
    {
    }

    ~Velto_Device_Tab() override
    {
        hold.reset();
        frame.reset();
    }

    juce::Component* getContent() override { return frame.get(); }
    Frame* getFrame() const { return frame.get(); }

    void holdEditorWhileHidden() override { hold->holdWhileHidden(); }

    void visibilityChanged() override
    {
        if (frame == nullptr && this->isVisible())
            buildFrameLate();
    }

protected:
    /** For frames built from other arguments: `makeFrame` runs when the frame is built. */
    Velto_Device_Tab (MidiDevice& device, juce::ValueTree tree, EditorBuild build, MakeFrame makeFrameToUse)
        : ModelTab (tree)
        , instrument (&device)
        , makeFrame (std::move (makeFrameToUse))
    {
        hold = std::make_unique<HiddenFrameHold> (
            *this, [this] { buildFrameLate(); }, device.getTimers(), device.getClock(), Frame::plainValueControllers());
        device.setUiListener (hold.get());

        if (build == EditorBuild::atOnce && buildFrame())
            frame->setVisible (discovery()[QVT_Tree_Ids::state].toString() == "Waiting");
    }

private:
    juce::ValueTree discovery() const { return this->getDeviceTree().getChildWithName (QVT_Tree_Ids::discovery); }

    /** False when the device is gone, which leaves the tab without an editor. */
    bool buildFrame()
    {
        auto* device = instrument.get();
        if (device == nullptr)
            return false;

        frame = makeFrame (*device);
        this->showInPageView (*frame);
        hold->attach (*frame, *frame);
        return true;
    }

    /** After the constructor, the frame takes the display the tab shows now. */
    void buildFrameLate()
    {
        if (buildFrame())
            this->updateVisibility();
    }

    juce::WeakReference<MidiDevice> instrument;
    MakeFrame makeFrame;
    std::unique_ptr<HiddenFrameHold> hold;
    std::unique_ptr<Frame> frame;

    JUCE_DECLARE_NON_COPYABLE (Velto_Device_Tab)
};
