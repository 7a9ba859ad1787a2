#pragma once

#include "core/handle/MidiDevice.h"
#include "core/shared/PatchImage.h"
#include "editor/framework/UiSection.h"
#include "frames/device/PlainValueControllers.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** What every model's editor frame does alike: it keeps its weak reference to the instrument's
    `MidiDevice`, hands the instrument's messages to its pages, sends through the device while it
    lives, and records the control changes the patch image is to hold.

    The model frames (`ZelkaSection`, `WendraSection`, ...) derive from it and supply their model's
    description; their pages register with `addPage`. Until a model's frame builds its own
    dispatcher, every registered page hears every message, in order of registration. */
class EditorFrame : public juce::Component, public DeviceUiTab
{
public:
    struct Model
    {
        int modelId;
        /** The editor's name, also its component name. */
        const char* name;
    };

    ~EditorFrame() override;

    /** The controllers a hold in front of the frame may keep only the latest value of: none, unless
        a family declares its own. */
    static const PlainValueControllers& plainValueControllers()
    {
        static const PlainValueControllers none;
        return none;
    }

    void receiveMidi (const juce::MidiMessage& message, int source) override;
    void setMidiDevice (juce::WeakReference<MidiDevice> device) override;
    void storeInPatchImage (const juce::MidiMessage& controlChange) override;

    /** The frame's send routine: to the instrument while the device lives, otherwise nowhere. */
    void sendMidi (const juce::MidiMessage& message);

    /** The send routine of the pages and graphs, with the code of the sender. A model frame routes
        by it (echoes to its other pages, the patch image); here the message just goes out as
        above and the code is not read. */
    virtual void sendMidi (int source, const juce::MidiMessage& message);

    /** Ends a note that a page going away still holds. The pages may be gone by then, so no page
        hears it: here it goes out as by the frame's send routine; a frame whose notes are played
        elsewhere ends it there. */
    virtual void releaseHeldNote (const juce::MidiMessage& noteOff);

    /** A page that hears the instrument's messages; pages register once and stay for the frame's
        life (they are its children). */
    void addPage (UiSection& page);

    /** How high the strip along the frame's top is that holds its patch bar (and its page switches,
        where the frame has them there), in its own coordinates: a view that scrolls over the frame
        keeps the strip in view at its top. None (0) unless a family's frame has one. */
    virtual int getHeaderStripHeight() const { return 0; }

    /** The column at the frame's left, from its top-left, that a view scrolling sideways keeps at its
        left: the patch's name and number in the header strip, or a column of page switches, so each
        part of the frame can be reached with them in view. None (empty) unless a family's frame has
        one. */
    virtual juce::Rectangle<int> getKeptColumn() const { return {}; }

    MidiDevice* getMidiDevice() const { return device.get(); }
    juce::ValueTree getDeviceTree() const { return deviceTree; }
    const Model& getModel() const { return model; }

    void paint (juce::Graphics& g) override;

protected:
    EditorFrame (const Model& frameModel, juce::ValueTree tree);

    /** Records a control change in the model's patch image, which its state object keeps; a
        model frame does it with its controller table through `PatchImage::storeControlChange`.
        Called only with a control change, while the device lives and has a state object. Until
        the model's frame knows its state object, nothing is recorded. */
    virtual void writePatchImage (MidiDeviceState&, const juce::MidiMessage&) {}

private:
    const Model& model;
    juce::ValueTree deviceTree;
    juce::WeakReference<MidiDevice> device;
    juce::Array<UiSection*> pages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorFrame)
};

/** The frames of the families whose look-and-feel the layout singleton holds: the frame draws with
    that shared member unless a child chooses its own. */
class SharedLookEditorFrame : public EditorFrame
{
protected:
    SharedLookEditorFrame (const Model& frameModel, juce::ValueTree tree, juce::LookAndFeel& familyLook);
    ~SharedLookEditorFrame() override;
};

/** The frames that own their look-and-feel: it lives and dies with the frame. */
template <typename OwnLookAndFeel>
class OwnLookEditorFrame : public EditorFrame
{
protected:
    OwnLookEditorFrame (const Model& frameModel, juce::ValueTree tree)
        : EditorFrame (frameModel, std::move (tree))
    {
        setLookAndFeel (&look);
    }

    ~OwnLookEditorFrame() override { setLookAndFeel (nullptr); }

    OwnLookAndFeel look;
};
