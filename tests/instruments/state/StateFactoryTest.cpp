// Each model's handle gets its own state object, named as the editors expect.

#include "instruments/tovin/state/TovinRhythm.h"
#include "instruments/tovin/state/TovinSynth2.h"
#include "instruments/tovin/synth1/TovinSynth.h"
#include "instruments/wendra/state/Wendra.h"
#include "instruments/zelka_dravik/state/ZelkaDravikStates.h"
#include "support/StateRig.h"

using namespace StateObjectRig;

namespace
{
// Builds the check for one row: the returned function casts the state to State and reads its name.
// A state of another class, or a null one, gives "wrong class", which matches no row, so the test
// fails with a readable text instead of crashing.
template <typename State>
std::function<juce::String (MidiDeviceState*)> nameOf()
{
    return [] (MidiDeviceState* state) -> juce::String
    {
        if (auto* typed = dynamic_cast<State*> (state))
        {
            // The condition depends on State, so the branch not taken is never compiled, and each
            // class needs just the name field it has.
            if constexpr (std::is_same_v<State, TovinRhythm> || std::is_same_v<State, TovinSynth>)
                return typed->displayName;
            else
                return typed->modelName;
        }
        return "wrong class";
    };
}
} // namespace

TEST (StateFactory, EachModelIdGetsItsStateObject)
{
    struct Row
    {
        int modelId;
        const char* name;
        std::function<juce::String (MidiDeviceState*)> nameOfState;
    };

    const Row rows[] = {
        { 24, "ZELKA8", nameOf<Zelka>() },
        { 25, "DRAVIK8", nameOf<Dravik>() },
        { 26, "DRAVIK5S", nameOf<Dravik5S>() },
        { 27, "ZELKA5S", nameOf<Zelka5S>() },
        { 100, "TOVIN SYNTH", nameOf<TovinSynth>() },
        { 102, "TOVIN RHYTHM", nameOf<TovinRhythm>() },
        { 104, "TOVIN SYNTH 2.0", nameOf<TovinSynth2>() },
        { 120, "WENDRA", nameOf<Wendra>() },
    };

    VirtualMidiRig rig;
    Legacy_Velto_Device_Factory factory { rig.context() };

    for (const auto& row : rows)
    {
        auto device = factory.createDevice (row.modelId);
        auto* handle = Velto_Device_Legacy::findMidiDevice (*device);
        ASSERT_NE (handle, nullptr);
        EXPECT_EQ (row.nameOfState (handle->getState()), row.name) << row.modelId;
    }

    auto device = factory.createDevice (24);
    auto& anyHandle = *Velto_Device_Legacy::findMidiDevice (*device);
    // These ids lie right beside the known ones, such as 23 and 28 around 24 to 27. The handle
    // belongs to a valid model 24, so the null result has to come from the id passed in.
    for (const auto modelId : { -1, 0, 23, 28, 101, 103, 105, 119, 121 })
        EXPECT_EQ (createMidiDeviceState (modelId, anyHandle, juce::ValueTree ("Device")), nullptr) << modelId;
}
