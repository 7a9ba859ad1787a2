#pragma once

#include "sequencer/SequencerSubTab.h"

#include <functional>
#include <memory>
#include <vector>

/** Stands in its frame for the sequencer page, which costs more memory than any other page of a
    Zelka or Dravik editor, and builds the page when first shown (or asked for). The frame lays out
    and shows the host; the page fills it.

    Until the page is built the host is the interface's input listener and keeps what the page is
    to hear, in order. The built page takes over as the listener and hears it all, so it shows what
    a page built at once would. What is kept has a budget: past it the page is built at once.
    Message thread only. */
class SequencerPageHost : public juce::Component, private SequencerInterface::InputListener
{
public:
    using MakePage = std::function<std::unique_ptr<SequencerSubTab>()>;

    /** `makePage` builds a page that registers with `sequencerInterface`. */
    SequencerPageHost (SequencerInterface& sequencerInterface, MakePage makePage);
    ~SequencerPageHost() override;

    /** The page, built now if it was not. */
    SequencerSubTab& getPage();
    bool isPageBuilt() const { return page != nullptr; }

    void visibilityChanged() override;
    void resized() override;

private:
    using Call = std::function<void (SequencerInterface::InputListener&)>;
    /** What is kept for the page may take: a connection's note and settings blocks several times over. */
    static constexpr size_t keptByteBudget = 64 * 1024;

    void noteBlockReceived (const juce::Array<juce::uint8>& noteBlock) override;
    void settingsBlockReceived (const juce::Array<juce::uint8>& settingsBlock) override;
    void midiMessageReceived (const juce::MidiMessage& message) override;
    void nrpnReceived (const juce::MidiRPNMessage& nrpn) override;
    void setViewMode (int mode) override;
    void sequenceNameReceived (const juce::String& name, int bank, int slot) override;
    void recordStateChanged (bool recordingOff) override;
    void keep (Call call, size_t bytes);

    SequencerInterface& sequencerInterface;
    MakePage makePage;
    std::vector<Call> kept;
    size_t keptBytes = 0;
    std::unique_ptr<SequencerSubTab> page;

    JUCE_DECLARE_NON_COPYABLE (SequencerPageHost)
};
