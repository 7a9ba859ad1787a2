#include "core/manager/QVT_Returning_Instrument.h"

#include "core/trees/QVT_Tree_Ids.h"

namespace
{
juce::String heldOrCandidateText (const juce::ValueTree& deviceTree, const juce::Identifier& property)
{
    return deviceTree.getChildWithName (QVT_Tree_Ids::discovery)[property].toString();
}
} // namespace

const char* const QVT_Returning_Instrument::undecidedText =
    "More than one instrument of this model came back while this one restarted for its update, so the "
    "update cannot tell which one it is updating and takes none of them. Unplug or switch off the ones "
    "that are not being updated.";

bool QVT_Returning_Instrument::isHeld (const juce::ValueTree& deviceTree)
{
    return heldOrCandidateText (deviceTree, QVT_Tree_Ids::connected) != "True" &&
           heldOrCandidateText (deviceTree, QVT_Tree_Ids::expectingFirmwareType) != "-";
}

bool QVT_Returning_Instrument::isCandidate (const juce::ValueTree& held, const juce::ValueTree& deviceTree)
{
    return deviceTree != held && deviceTree.getType() == held.getType() &&
           heldOrCandidateText (deviceTree, QVT_Tree_Ids::connected) == "True" &&
           heldOrCandidateText (deviceTree, QVT_Tree_Ids::stable) != "True";
}

bool QVT_Returning_Instrument::fits (const juce::ValueTree& held, const juce::ValueTree& candidate)
{
    return isCandidate (held, candidate) && heldOrCandidateText (candidate, QVT_Tree_Ids::firmwareType) ==
                                                heldOrCandidateText (held, QVT_Tree_Ids::expectingFirmwareType);
}

QVT_Returning_Instrument::Decision QVT_Returning_Instrument::decide (const juce::ValueTree& held,
                                                                     const juce::Array<juce::ValueTree>& deviceTrees)
{
    juce::Array<juce::ValueTree> fitting;
    auto unanswered = false;

    for (const auto& deviceTree : deviceTrees)
    {
        if (!isCandidate (held, deviceTree))
            continue;

        if (heldOrCandidateText (deviceTree, QVT_Tree_Ids::firmwareType) == "-")
            unanswered = true;
        else if (fits (held, deviceTree))
            fitting.add (deviceTree);
    }

    if (fitting.isEmpty())
        return {};
    if (unanswered)
        return { Verdict::wait, {} };
    if (fitting.size() == 1)
        return { Verdict::takeUp, fitting.getFirst() };
    return { Verdict::undecided, {} };
}

void QVT_Returning_Instrument::showUndecided (juce::ValueTree held, bool undecided)
{
    auto updater = held.getChildWithName (QVT_Tree_Ids::updater);
    if (undecided)
        updater.setProperty (QVT_Tree_Ids::error, undecidedText, nullptr);
    else if (updater[QVT_Tree_Ids::error].toString() == undecidedText)
        updater.setProperty (QVT_Tree_Ids::error, "-", nullptr);
}
