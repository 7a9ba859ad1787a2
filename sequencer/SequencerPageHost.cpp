/*
 * Records the calls meant for a page that does not exist yet and replays them into it later. The
 * listener overrides each wrap their arguments in a closure and pass it to keep(), which counts
 * its size against a budget; getPage() builds the page, lays it out and runs the closures in the
 * order they came. From then on the page holds the interface's listener slot, so these overrides
 * fall silent.
 */
#include "sequencer/SequencerPageHost.h"

SequencerPageHost::SequencerPageHost (SequencerInterface& interfaceToUse, MakePage makePageToUse)
    : sequencerInterface (interfaceToUse)
    , makePage (std::move (makePageToUse))
{
    sequencerInterface.setInputListener (this);
}

SequencerPageHost::~SequencerPageHost()
{
    // A built page has taken the slot over, so the host clears it only while still registered
    // itself.
    if (sequencerInterface.getInputListener() == this)
        sequencerInterface.setInputListener (nullptr);
}

SequencerSubTab& SequencerPageHost::getPage()
{
    if (page != nullptr)
        return *page;

    page = makePage();
    jassert (sequencerInterface.getInputListener() == page.get());
    // Laid out once it has the frame's look, which sizes its texts.
    addAndMakeVisible (*page);
    page->setBounds (getLocalBounds());

    // The list is emptied before the replay, and `page` is already set, so a replayed call that
    // leads back to getPage() returns early and nothing runs twice.
    keptBytes = 0;
    for (const auto& call : std::exchange (kept, {}))
        call (*page);
    return *page;
}

void SequencerPageHost::visibilityChanged()
{
    if (isVisible())
        getPage();
}

void SequencerPageHost::resized()
{
    if (page != nullptr)
        page->setBounds (getLocalBounds());
}

void SequencerPageHost::keep (Call call, size_t bytes)
{
    kept.push_back (std::move (call));
    keptBytes += sizeof (Call) + bytes;
    // Checked after the push, so the call that crosses the budget is replayed with the others
    // rather than lost.
    if (keptBytes > keptByteBudget)
        getPage();
}

void SequencerPageHost::noteBlockReceived (const juce::Array<juce::uint8>& noteBlock)
{
    keep ([noteBlock] (InputListener& listener) { listener.noteBlockReceived (noteBlock); }, (size_t) noteBlock.size());
}

void SequencerPageHost::settingsBlockReceived (const juce::Array<juce::uint8>& settingsBlock)
{
    keep ([settingsBlock] (InputListener& listener) { listener.settingsBlockReceived (settingsBlock); },
          (size_t) settingsBlock.size());
}

void SequencerPageHost::midiMessageReceived (const juce::MidiMessage& message)
{
    keep ([message] (InputListener& listener) { listener.midiMessageReceived (message); },
          sizeof (message) + (size_t) message.getRawDataSize());
}

void SequencerPageHost::nrpnReceived (const juce::MidiRPNMessage& nrpn)
{
    keep ([nrpn] (InputListener& listener) { listener.nrpnReceived (nrpn); }, sizeof (nrpn));
}

void SequencerPageHost::setViewMode (int mode)
{
    keep ([mode] (InputListener& listener) { listener.setViewMode (mode); }, 0);
}

void SequencerPageHost::sequenceNameReceived (const juce::String& name, int bank, int slot)
{
    keep ([name, bank, slot] (InputListener& listener) { listener.sequenceNameReceived (name, bank, slot); },
          (size_t) name.getNumBytesAsUTF8());
}

void SequencerPageHost::recordStateChanged (bool recordingOff)
{
    keep ([recordingOff] (InputListener& listener) { listener.recordStateChanged (recordingOff); }, 0);
}
