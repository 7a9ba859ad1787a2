#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The parameters an animation lane can animate, one list per Zelka and Dravik model, in the order
    of the lane's choice box. An id from 1 to 127 is the parameter's controller number, 128 to 197 a
    page parameter id (parameters the instrument addresses by NRPN), 254 no parameter. The id is
    also what the lane stores, sends and receives. */
namespace AnimatableParameters
{
inline constexpr int noParameter = 254;

struct Entry
{
    juce::String name;
    int id = 0;
};

/** The list of model 24 (Zelka 8), 25 (Dravik 8), 26 (Dravik 5S) or 27 (Zelka 5S), starting with
    "-"; empty for any other model. */
std::vector<Entry> forModel (int modelId);
} // namespace AnimatableParameters
