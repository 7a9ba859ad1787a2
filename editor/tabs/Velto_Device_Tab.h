#pragma once

#include "core/handle/MidiDevice.h"
#include "editor/tabs/HiddenFrameHold.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A model's tab with its editor: built on the per-model tab, it builds the model's editor frame,
    registers it with the instrument's `MidiDevice` (which from then on delivers the instrument's
    messages to it), adds it as the last child and shows it at once only while the device is still
    "Waiting"; afterwards the tab base shows it as the connection state calls for. The device
    delivers through a `HiddenFrameHold`, which the tab strip turns on. The hold and the frame go
    first when the tab goes, so the device stops delivering before anything else is torn down. */
template <typename ModelTab, typename Frame>
class Velto_Device_Tab : public ModelTab
{
public:
    /** The frame is built from the device and the tree. */
    Velto_Device_Tab (MidiDevice& device, juce::ValueTree tree)
        : Velto_Device_Tab (device, tree, [&] { return std::make_unique<Frame> (device, tree); })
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

protected:
    /** For frames built from other arguments: `makeFrame` runs after the per-model tab exists. */
    template <typename MakeFrame>
    Velto_Device_Tab (MidiDevice& device, juce::ValueTree tree, MakeFrame&& makeFrame)
        : ModelTab (tree)
    {
        frame = makeFrame();
        hold = std::make_unique<HiddenFrameHold> (*frame, *frame, *this);
        device.setUiListener (hold.get());
        this->addChildComponent (*frame);

        const auto state = tree.getChildWithName ("Discovery")["State"].toString();
        frame->setVisible (state == "Waiting");
    }

private:
    std::unique_ptr<Frame> frame;
    std::unique_ptr<HiddenFrameHold> hold;

    JUCE_DECLARE_NON_COPYABLE (Velto_Device_Tab)
};
