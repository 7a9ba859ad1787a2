// Feeds the pages' readers that keep state from one control change to the next, as their pages
// hold them: the modulation pages' readers of both models, the live pages' NRPN assembly and tempo,
// and the rhythm machine's recorder, which writes what it hears into a kit and its steps. Each
// starts anew with every input; other messages pass them by, as the pages hand them only control
// changes. Each must answer within what its page can index.

#include "FuzzHarness.h"
#include "frames/device/TovinRhythmRecorder.h"
#include "pages/live/device/LiveNrpn.h"
#include "pages/live/device/LiveTempo.h"
#include "pages/modulation/device/TovinWendraModMessages.h"

namespace
{
using Fuzz::isDataByte;
using Fuzz::isWithin;

/** A modulation page's reader with the tables it is checked against. */
struct ModulationPage
{
    explicit ModulationPage (const TovinWendraModTables::Model& tables)
        : model (tables)
        , reader (tables)
    {
    }

    void read (const juce::MidiMessage& controlChange)
    {
        namespace Tables = TovinWendraModTables;
        using Kind = TovinWendraModMessages::Event::Kind;
        const auto event = reader.read (controlChange);
        const auto isSlot = event.index >= 0 && event.index < Tables::slotCount;

        switch (event.kind)
        {
            case Kind::slotSource:
                Fuzz::require (isSlot && model.sourcesChosen && isWithin (event.value, -1, Tables::sourceCount - 1),
                               "a slot's source is a slot and a source or none");
                break;
            case Kind::slotDestination:
                Fuzz::require (isSlot && isWithin (event.value, -1, model.destinations.size() - 1),
                               "a slot's destination is a slot and a list position or none");
                break;
            case Kind::slotDepth:
                Fuzz::require (isSlot && isWithin (event.value, -63, 64), "a slot's depth is a slot and -63 to 64");
                break;
            case Kind::sourceDepth:
                Fuzz::require (model.readsSourceDepths && isWithin (event.index, 0, Tables::sourceCount - 1) &&
                                   isWithin (event.value, -63, 64),
                               "a source's depth is a source and -63 to 64");
                break;
            case Kind::slotSwitch:
                Fuzz::require (isSlot && (event.value == 0 || event.value == 1), "a slot switch is a slot, on or off");
                break;
            case Kind::error:
                Fuzz::require (isDataByte (event.value), "an error code is a data byte");
                break;
            case Kind::registeredParameter:
            case Kind::nothing:
                break;
        }
    }

    const TovinWendraModTables::Model& model;
    TovinWendraModMessages::Reader reader;
};

/** The rhythm machine's recorder with each part of the state it writes in an allocation of its
    own, so that a write past one is a report of the address sanitizer. */
class RecordedRhythm
{
public:
    void read (const juce::MidiMessage& controlChange)
    {
        // As the frame does: the change is recorded first, then a track select is noted.
        recorder.record (controlChange, { *kit, *steps, *currentTrack });

        if (controlChange.isControllerOfType (95))
            recorder.selectTrack (controlChange.getControllerValue());

        Fuzz::require (isWithin (recorder.getSelectedTrack(), 0, TovinRhythm::trackCount - 1) &&
                           isDataByte (*currentTrack),
                       "the recorder selects one of the eight tracks and records a data byte as the current one");
    }

    /** After the input: a value once recorded stays, so the kit and steps are looked at once. */
    void check() const
    {
        for (const auto value : *kit)
            Fuzz::require (isDataByte (value), "a recorded kit holds data bytes");

        for (const auto& track : *steps)
            for (const auto step : track)
                Fuzz::require (step <= 1, "a recorded step is on or off");
    }

private:
    TovinRhythmRecorder recorder;
    std::unique_ptr<TovinRhythm::Kit> kit = std::make_unique<TovinRhythm::Kit>();
    std::unique_ptr<TovinRhythm::StepFlags> steps = std::make_unique<TovinRhythm::StepFlags>();
    std::unique_ptr<juce::uint8> currentTrack = std::make_unique<juce::uint8> (0);
};

/** The readers that keep state from one message to the next, as their pages hold them: readers
    of control changes only. */
class StatefulReaders
{
public:
    void read (const juce::MidiMessage& controlChange)
    {
        for (auto& page : modulationPages)
            page.read (controlChange);

        for (auto& nrpn : liveNrpns)
            if (const auto parameter = nrpn.feed (controlChange))
                Fuzz::require (parameter->isNRPN && isWithin (parameter->channel, 1, 16) &&
                                   isWithin (parameter->parameterNumber, 0, 0x3FFF) &&
                                   isWithin (parameter->value, 0, 0x3FFF),
                               "a live page's NRPN has a channel and fourteen-bit number and value");

        rhythm.read (controlChange);

        if (const auto shown = readTempo (controlChange))
            Fuzz::require (isWithin (*shown, LiveTempo::minTempo, LiveTempo::maxTempo),
                           "a live page's tempo is one its slider shows");
    }

    void checkRecorded() const { rhythm.check(); }

private:
    std::optional<int> readTempo (const juce::MidiMessage& controlChange)
    {
        const auto value = controlChange.getControllerValue();

        switch (controlChange.getControllerNumber())
        {
            case LiveTempo::coarseCc:
                return tempo.onCoarse (value);
            case LiveTempo::fineCc:
                return tempo.onFine (value);
            default:
                return std::nullopt;
        }
    }

    ModulationPage modulationPages[2] { ModulationPage (TovinWendraModTables::tovinSynth2()),
                                        ModulationPage (TovinWendraModTables::wendra()) };
    LiveNrpn liveNrpns[2] { LiveNrpn ("[TovinSynth2LiveSection]"), LiveNrpn ("[WendraLiveSection]") };
    RecordedRhythm rhythm;
    LiveTempo::TempoReading tempo;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Fuzz::Process process;
    StatefulReaders readers;

    Fuzz::forEachMessage (data, size,
                          [&] (const juce::MidiMessage& message)
                          {
                              if (message.isController())
                                  readers.read (message);
                          });

    readers.checkRecorded();
    return 0;
}
