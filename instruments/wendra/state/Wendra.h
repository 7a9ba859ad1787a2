#pragma once

#include "core/handle/MidiDevice.h"
#include "core/shared/QVT_Controller_Messages.h"
#include "instruments/decoding/QVT_Sequence_Dump_Assembler.h"
#include "instruments/state/AnswerGate.h"
#include "instruments/wendra/state/WendraPatchReports.h"
#include "instruments/wendra/state/WendraSequenceUpload.h"

#include <memory>

/** The Wendra's state object: decodes what the instrument reports (patch dumps, patch and
    sequence names, sequence dumps, firmware version, MIDI and MPE settings), keeps it for the
    editor frame and its preset and settings pages, and passes the editor what it needs, as the
    instrument sent it or as control changes. It also writes sequences to the instrument.

    Message thread, like the handle that feeds it. Every message is checked whole (length, frame,
    maker, 7-bit data) before a byte of it is read. */
class Wendra final : public MidiDeviceState
{
public:
    static constexpr int modelId = 120;
    static constexpr int patchDataSize = 81;

    /** `name` is the model name the handle gives ("WENDRA"). The handle's clock paces the upload
        and times the pauses that end an unfinished sequence dump. */
    Wendra (MidiDevice& device, const juce::String& name);
    ~Wendra() override;

    void handleSysEx (juce::MidiMessage message) override;

    /** The preset page writes a sequence: 1806 bytes (shorter data is completed with 0, longer data
        cut). False while an upload runs. */
    bool startSequenceUpload (const juce::Array<juce::uint8>& data, int slot);
    bool isUploading() const { return upload.isUploading(); }

    /** The patch dump's controller for each of its 81 data bytes, in data order (masked to seven
        bits when relayed, so the three 255 entries reach the editor as controller 127). */
    static const std::array<juce::uint8, patchDataSize>& patchControllers();

    /** What the editor asked and is still owed: a patch or a sequence, each with its name, and a
        bank's patch or sequence names. Its answer reaches the editor as an answer, never as the
        current patch or sequence; the answer of an editor that has gone is dropped here. */
    OwedAnswers* owedAnswers() override { return &answers.ledger(); }
    /** The image follows the instrument's own knobs, so a control the editor assigns anew shows the
        value the instrument holds. */
    void heardControlChange (const juce::MidiMessage& controlChange) override;
    /** True while the message being passed on to the editor answers a page's question: it reports
        no current sound. */
    const bool& passingOnAnAnswer() const { return answers.passingOnAnAnswer(); }
    /** The last sequence a page asked for, once its dump is complete. */
    const juce::Array<juce::uint8>& answeredSequenceNotes() const { return answeredDump.notes(); }
    const juce::Array<juce::uint8>& answeredSequenceSettings() const { return answeredDump.settings(); }

    juce::Array<juce::int16> patchImage;
    /** The name held while no report of the instrument's patch is known. */
    static inline const juce::String noPatchName { "Patch 0" };
    juce::String patchName { noPatchName };
    int patchBank = 0;
    int patchSlot = 0;

    juce::Array<juce::uint8> sequenceNotes;    // 1540 bytes once a dump arrived
    juce::Array<juce::uint8> sequenceSettings; // 271 bytes once a dump arrived
    juce::String sequenceName;
    int sequenceBank = 0;
    int sequenceSlot = 0;

    const juce::String modelName;
    int type19Flag = 0;
    int midiChannel = 1;
    int mpeEnabled = 0;
    int mpeMasterChannel = 1;
    int mpeChannelCount = 1;
    /** Set by the instrument's CC 124, cleared by its CC 125 (the settings page hears them). */
    bool omniEnabled = false;
    juce::String firmwareVersion { "1.0" };

private:
    struct Row;
    static const Row* findRow (int type);

    void forward (const juce::uint8* data, int size);
    void forwardAcknowledgement (const juce::uint8* data, int size);
    void handlePatchDump (const juce::uint8* data, int size);
    void takePatchDump (const juce::uint8* data);
    void handlePatchName (const juce::uint8* data, int size);
    void takePatchName (const juce::uint8* data, int size);
    void handleSequenceName (const juce::uint8* data, int size);
    void takeSequenceName (const juce::uint8* data, int size);
    /** The sequence name just taken as current answered a question put elsewhere: the one before
        it is current again, and the editor is shown it again. */
    void takeBackSequenceName();
    void handleFlagReport (const juce::uint8* data, int size);
    void handleFirmwareVersion (const juce::uint8* data, int size);
    void handleMidiChannel (const juce::uint8* data, int size);
    void handleSequenceDump (const juce::uint8* data, int size);
    void takeAnsweredSequencePart (const juce::uint8* data, int size);
    void relaySequenceNotice();
    /** The bar length an own sequence sets, as the control change the instrument sets it with. */
    void relayBarLength();
    void handleReport19 (const juce::uint8* data, int size);
    void handleStateReport (const juce::uint8* data, int size);
    void handleMpeEnabled (const juce::uint8* data, int size);
    void handleMpeMasterChannel (const juce::uint8* data, int size);
    void handleMpeChannelCount (const juce::uint8* data, int size);

    void toEditor (const juce::uint8* data, int size, int kind);
    void relayControlChange (int status, int controller, int value, bool underLock);
    void relayNrpn (int channel, const QVT_Controller_Messages::Nrpn& numbers, bool underLock);
    bool sendUploadChunk (const juce::MidiMessage& chunk);

    juce::WeakReference<MidiDevice> device;
    const QVT_Clock& clock;
    QVT_Sequence_Dump_Assembler sequenceDump;
    WendraSequenceUpload upload;
    AnswerGate answers;
    WendraPatchReports patchReports { answers };
    /** A dump `patchReports` holds until the next message shows whose it is. */
    std::vector<juce::uint8> heldDump;

    /** Whose the sequence names and dump parts are, read from those messages alone: another report
        between them (a patch, a version, a channel, settings) leaves it where it stands. The
        instrument reports the sequence the musician picks as its dump, then its name; a fetch, a
        page's here or one put elsewhere, is answered with the name, then the dump; a bank's names
        come one per slot. A pause longer than a dump's interruption gap ends what was under way,
        one twice as long an answer's. */
    struct SequenceReport
    {
        enum class Stage
        {
            none,          // a dump part opens (or goes on with) the instrument's own report
            ownDump,       // the instrument's own dump came whole: the next name is its name
            nameTaken,     // a name no one asked for, taken as current: a dump part after it shows it
                           // opened an answer put elsewhere, the next slot's name a list asked elsewhere
            listElsewhere, // a name of a list asked elsewhere: the next slot's name goes on with it
            answer,        // a fetch's name: the dump parts after it are its answer's, to the last
        };
        Stage stage = Stage::none;
        int bank = -1, slot = -1;
        double lastHeardMs = 0;

        /** A message of the report is heard now: past the gap, nothing is under way any more. */
        void heardAt (double nowMs);
        bool isNextSlotAfter (Stage s, int b, int sl) const { return stage == s && bank == b && slot + 1 == sl; }
    } sequenceReport;
    /** A page's sequence is assembled apart: the instrument's own stays as it was. */
    QVT_Sequence_Dump_Assembler answeredDump;
    /** The messages of the current sequence's name and of the one current before it. */
    OwedAnswers::Bytes currentSequenceName, formerSequenceName;

    JUCE_DECLARE_NON_COPYABLE (Wendra)
};

/** The state factory's row of model 120 ("WENDRA"); the tree is not used. */
std::unique_ptr<MidiDeviceState> createWendraState (MidiDevice& device, const juce::String& modelName, juce::ValueTree);
