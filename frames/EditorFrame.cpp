/*
 * Passes messages between the instrument's device and the editor's pages. Incoming messages go to
 * the registered pages; outgoing ones, including held notes being released, end in the
 * one-argument sendMidi(), which looks the device up anew for each message. The pages are held by
 * plain pointer and are not owned here.
 */
#include "frames/EditorFrame.h"

#include "editor/colours/AppColourIds.h"

EditorFrame::EditorFrame (const Model& m, juce::ValueTree tree)
    : model (m)
    , deviceTree (std::move (tree))
{
    setName (model.name);
}

EditorFrame::~EditorFrame() = default;

// The size is read again on each pass, so a page registered during the loop still hears the same
// message.
void EditorFrame::receiveMidi (const juce::MidiMessage& message, int source)
{
    // By index: a page may register another while it handles a message.
    for (int i = 0; i < pages.size(); ++i)
        pages.getUnchecked (i)->setUiVal (message, source);
}

void EditorFrame::setMidiDevice (juce::WeakReference<MidiDevice> newDevice) { device = newDevice; }

void EditorFrame::storeInPatchImage (const juce::MidiMessage& controlChange)
{
    if (!controlChange.isController())
        return;

    if (auto* live = device.get())
        if (auto* state = live->getState())
            writePatchImage (*state, controlChange);
}

void EditorFrame::sendMidi (const juce::MidiMessage& message)
{
    if (auto* live = device.get())
        live->send (message);
}

void EditorFrame::sendMidi (int, const juce::MidiMessage& message) { sendMidi (message); }

void EditorFrame::releaseHeldNote (const juce::MidiMessage& noteOff) { sendMidi (noteOff); }

void EditorFrame::addPage (UiSection& page) { pages.addIfNotAlreadyThere (&page); }

void EditorFrame::paint (juce::Graphics& g)
{
    g.fillAll (AppColourIds::find (getLookAndFeel(), AppColourIds::editorBackgroundColourId));
}

//==============================================================================
SharedLookEditorFrame::SharedLookEditorFrame (const Model& m, juce::ValueTree tree, juce::LookAndFeel& familyLook)
    : EditorFrame (m, std::move (tree))
{
    setLookAndFeel (&familyLook);
}

// Detaches the look-and-feel before the base component is destroyed; the object itself belongs to
// others.
SharedLookEditorFrame::~SharedLookEditorFrame() { setLookAndFeel (nullptr); }
