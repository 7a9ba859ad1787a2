// Feeds each model's state object the messages an instrument sends, without a device: a fresh
// handle (and so a fresh state object) per input, on the model's tree and value mapping made once
// and brought back to how they were made after every input.
// SysEx goes straight to the state object, which checks the maker and model bytes itself; the rest
// takes the handle's receive path. An editor frame checks every message relayed to it.
//
// The first byte picks the model and whether an editor page is fetching a bank (names asked for, a
// transfer under way); the rest is a MIDI stream.

#include "FuzzClock.h"
#include "FuzzHarness.h"
#include "TreeRestorer.h"
#include "core/handle/InstrumentQuestions.h"
#include "core/manager/QVT_Velto_Device_Factory.h"
#include "core/midi/QVT_Virtual_Midi_Port_Layer.h"
#include "core/values/QVTV2_Value_IO.h"
#include "instruments/tovin/state/TovinRhythm.h"
#include "instruments/tovin/synth1/TovinSynth.h"
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"

#include <map>
#include <memory>

namespace
{
constexpr int firstTovinSynth = 100; // its state object follows the device tree's `Discovery`

/** A model's device tree and value mapping: what a handle is built on, made once per model. */
struct ModelTree
{
    explicit ModelTree (int modelId, const QVT_Clock& clock)
        : tree (QVT_Velto_Device_Factory::createTree (modelId, "-", "-"))
        , valueIO (tree, nullptr, clock)
    {
    }

    juce::ValueTree tree;
    QVTV2_Value_IO valueIO;
    TreeRestorer restorer { tree }; // after the value mapping, whose own listening it stirs
};

struct Rig
{
    ModelTree& treeOf (int modelId)
    {
        auto& model = trees[modelId];

        if (model == nullptr)
            model = std::make_unique<ModelTree> (modelId, clock);

        return *model;
    }

    /** Brings the model's tree back to how it was made; made anew where that cannot be done. */
    void restore (int modelId)
    {
        if (!trees[modelId]->restorer.restore())
            trees[modelId].reset();
    }

    Fuzz::Process process;
    QVT_Virtual_Midi_Port_Layer ports;
    Fuzz::Clock clock;
    QVT_Midi_Context context { ports, clock, clock };
    std::map<int, std::unique_ptr<ModelTree>> trees;
    const juce::String inputName { "in" }, outputName { "out" }; // made once: a text from a literal costs an allocation
    const juce::Identifier unusedTreeType { "-" }; // made once: a name from a literal takes the name pool's lock
    Fuzz::CheckingTab tab;                         // keeps nothing between messages, so every input may share it
};

/** What an editor page sets while it fetches a bank: the handle's transfer, the state object's
    own flags for names asked for, and `page`'s questions for any item and any bank's names of
    every kind. */
void startBankTransfer (MidiDevice& handle, InstrumentQuestions& page)
{
    handle.presetTransfer.active = true;
    auto* state = handle.getState();

    if (state != nullptr)
        for (const auto kind : { OwedAnswers::Kind::patch, OwedAnswers::Kind::sequence, OwedAnswers::Kind::fxPreset,
                                 OwedAnswers::Kind::patchNames, OwedAnswers::Kind::sequenceNames })
            page.ask (state->owedAnswers(), { kind }, 2000.0);

    if (auto* zelkaDravik = dynamic_cast<ZelkaDravikState*> (state))
        zelkaDravik->awaitNames (OwedAnswers::Kind::patchNames, OwedAnswers::any);
    else if (auto* synth = dynamic_cast<TovinSynth*> (state))
        synth->nameExpected = true;
    else if (auto* rhythm = dynamic_cast<TovinRhythm*> (state))
        rhythm->nameExpected = true;
}

/** Feeds a MIDI stream to a new handle on the chosen model's tree, set up as `choice` says. */
void feed (Rig& rig, Fuzz::Choice choice, const std::uint8_t* data, size_t size)
{
    auto& model = rig.treeOf (choice.modelId);
    MidiDevice handle (choice.modelId, rig.inputName, rig.outputName, model.valueIO,
                       choice.modelId == firstTovinSynth ? model.tree : juce::ValueTree (rig.unusedTreeType),
                       rig.context);
    handle.setUiListener (&rig.tab);
    InstrumentQuestions page;

    if (choice.variant == 1)
        startBankTransfer (handle, page);

    // Each message is made once and moved on: both readers take their message by value.
    const auto receive = [&] (juce::MidiMessage message)
    {
        const auto pause = Fuzz::pauseAfter (message);

        if (message.isSysEx())
            handle.getState()->handleSysEx (std::move (message));
        else
            handle.handleIncoming (std::move (message));

        rig.clock.advance (pause);
    };

    Fuzz::forEachMessage (data, size, receive);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Rig rig;

    if (size < 1)
        return 0;

    rig.clock.startInput();
    const auto choice = Fuzz::choose (data[0], 2);
    feed (rig, choice, data + 1, size - 1);
    rig.restore (choice.modelId);
    return 0;
}

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv) { return Fuzz::leaveLeakChecksToTheEnd (argc, argv); }
