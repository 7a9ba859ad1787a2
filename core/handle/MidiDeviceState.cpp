/*
 * Looks a model id up in a constant table that pairs it with a name and a factory function, and
 * holds the process's poly chain pointer.
 */
#include "core/handle/MidiDeviceState.h"

#include "instruments/tovin/state/TovinRhythm.h"
#include "instruments/tovin/state/TovinSynth2.h"
#include "instruments/tovin/synth1/TovinSynth.h"
#include "instruments/wendra/state/Wendra.h"
#include "instruments/zelka_dravik/state/ZelkaDravikStates.h"

namespace
{
struct StateModel
{
    int modelId;
    const char* modelName;
    std::unique_ptr<MidiDeviceState> (*create) (MidiDevice&, const juce::String& modelName, juce::ValueTree tree);
};

// Gives state classes built from owner and name alone the table's signature. The tree is dropped
// here, so a model that reads it needs its own factory.
template <typename State>
std::unique_ptr<MidiDeviceState> make (MidiDevice& owner, const juce::String& modelName, juce::ValueTree)
{
    return std::make_unique<State> (owner, modelName);
}

// clang-format off
const StateModel stateModels[] {
    { 24,  "ZELKA8",          make<Zelka> },
    { 25,  "DRAVIK8",         make<Dravik> },
    { 26,  "DRAVIK5S",        make<Dravik5S> },
    { 27,  "ZELKA5S",         make<Zelka5S> },
    { 100, "TOVIN SYNTH",     createTovinSynthState },
    { 102, "TOVIN RHYTHM",    make<TovinRhythm> },
    { 104, "TOVIN SYNTH 2.0", make<TovinSynth2> },
    { 120, "WENDRA",          createWendraState },
};
// clang-format on
} // namespace

std::unique_ptr<MidiDeviceState> createMidiDeviceState (int modelId, MidiDevice& owner, juce::ValueTree tree)
{
    // The first matching row wins, so ids must stay unique: 26 passes two rows, then builds a
    // `Dravik5S` named "DRAVIK5S".
    for (const auto& model : stateModels)
        if (model.modelId == modelId)
            return model.create (owner, model.modelName, tree);

    return nullptr;
}

namespace
{
// Not owned: `set` replaces the pointer without deleting the old chain, so a chain must be
// unregistered before it is destroyed.
MidiDevicePolyChain* sharedChain = nullptr;
}

MidiDevicePolyChain* MidiDevicePolyChain::get() { return sharedChain; }
void MidiDevicePolyChain::set (MidiDevicePolyChain* chain) { sharedChain = chain; }
