/*
 * Decides from the device trees and reported versions which returning device, if any, continues a
 * held device's update. `decide` collects the candidates that answered with the expected firmware
 * type, then looks for one that could still fit but has not answered, and only then takes a lone
 * fit. Both passes go through `mayBeIt` with the same port and version knowledge, so they weigh a
 * candidate alike. Nothing is kept between calls; a changed tree or version simply leads to
 * another decision next time.
 */
#include "core/manager/QVT_Returning_Instrument.h"

#include "core/trees/QVT_Tree_Ids.h"
#include "updates/server/QVT_Version_Numbers.h"

namespace
{
juce::String heldOrCandidateText (const juce::ValueTree& deviceTree, const juce::Identifier& property)
{
    // A missing child or property reads as empty text, so callers need no check of their own.
    return deviceTree.getChildWithName (QVT_Tree_Ids::discovery)[property].toString();
}

// Both empty text and the placeholder "-" count as no value.
bool isKnown (const juce::String& text) { return text.isNotEmpty() && text != "-"; }

/** The version the held device's update installed and waits for, once its last file is in;
    empty before. */
juce::String awaitedVersion (const juce::ValueTree& held)
{
    if (heldOrCandidateText (held, QVT_Tree_Ids::expectingFirmwareType) != "Application")
        return {};

    const auto version = held.getChildWithName (QVT_Tree_Ids::updater)[QVT_Tree_Ids::version].toString();
    return isKnown (version) ? version : juce::String();
}

/** Whether the port the held device's instrument comes back on is known: it came back on the
    ports it left before, or an instrument of the model is back on them now. */
bool knowsItsPort (const QVT_Returning_Instrument::Held& held,
                   const juce::Array<QVT_Returning_Instrument::Device>& devices)
{
    if (held.returnsOnItsPorts)
        return true;

    // One candidate back on the old ports is enough: from then on `mayBeIt` rules out those on
    // other ports.
    for (const auto& device : devices)
        if (QVT_Returning_Instrument::isCandidate (held.tree, device.tree) &&
            QVT_Returning_Instrument::isOnPortsItLeft (held.tree, device.tree))
            return true;

    return false;
}

/** Whether the candidate may still be the held device's instrument, whatever firmware it reports:
    nothing it said so far, nor where it is, tells otherwise. */
bool mayBeIt (const juce::ValueTree& held, const QVT_Returning_Instrument::Device& candidate, bool portKnown,
              const juce::String& versionAwaited)
{
    if (!QVT_Returning_Instrument::isCandidate (held, candidate.tree))
        return false;

    if (portKnown && !QVT_Returning_Instrument::isOnPortsItLeft (held, candidate.tree))
        return false;

    // A version missing on either side excludes nothing; only two known versions that differ do.
    return versionAwaited.isEmpty() || candidate.version.isEmpty() ||
           QVT_Version_Numbers::isSameFirmware (candidate.version, versionAwaited);
}

// Relies on `held` really waiting for a firmware type: were that "-", a candidate that has not
// answered, also "-", would match.
bool answeredAsAwaited (const juce::ValueTree& held, const juce::ValueTree& candidate)
{
    return heldOrCandidateText (candidate, QVT_Tree_Ids::firmwareType) ==
           heldOrCandidateText (held, QVT_Tree_Ids::expectingFirmwareType);
}
} // namespace

// `showUndecided` also recognises its own message by this text when it takes it back.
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
    // Trees compare by identity, not content, so this leaves out only the held device itself;
    // another unit with equal properties stays a candidate.
    return deviceTree != held && deviceTree.getType() == held.getType() &&
           heldOrCandidateText (deviceTree, QVT_Tree_Ids::connected) == "True" &&
           heldOrCandidateText (deviceTree, QVT_Tree_Ids::stable) != "True";
}

bool QVT_Returning_Instrument::isOnPortsItLeft (const juce::ValueTree& held, const juce::ValueTree& deviceTree)
{
    const auto input = heldOrCandidateText (held, QVT_Tree_Ids::inputUUID);
    const auto output = heldOrCandidateText (held, QVT_Tree_Ids::outputUUID);
    // Both ports must be known, or two devices without ports, each reading "-", would count as
    // being in the same place.
    return isKnown (input) && isKnown (output) && heldOrCandidateText (deviceTree, QVT_Tree_Ids::inputUUID) == input &&
           heldOrCandidateText (deviceTree, QVT_Tree_Ids::outputUUID) == output;
}

juce::Array<juce::ValueTree> QVT_Returning_Instrument::fitting (const Held& held, const juce::Array<Device>& devices)
{
    const auto portKnown = knowsItsPort (held, devices);
    const auto versionAwaited = awaitedVersion (held.tree);
    juce::Array<juce::ValueTree> found;

    for (const auto& device : devices)
        if (mayBeIt (held.tree, device, portKnown, versionAwaited) && answeredAsAwaited (held.tree, device.tree))
            found.add (device.tree);

    return found;
}

QVT_Returning_Instrument::Decision QVT_Returning_Instrument::decide (const Held& held,
                                                                     const juce::Array<Device>& devices)
{
    const auto fits = fitting (held, devices);
    // With no fit yet the verdict is none, even while some candidates have still to answer.
    if (fits.isEmpty())
        return {};

    const auto portKnown = knowsItsPort (held, devices);
    const auto versionAwaited = awaitedVersion (held.tree);

    // Comes before the count: if A fits and B still reads "-", B could turn out to fit as well, so
    // taking A now might pick the wrong unit. Once B answers with another type, the next call
    // takes A. Two fits and a silent third also give wait, not undecided.
    for (const auto& device : devices)
        if (mayBeIt (held.tree, device, portKnown, versionAwaited) &&
            heldOrCandidateText (device.tree, QVT_Tree_Ids::firmwareType) == "-")
            return { Verdict::wait, {} };

    if (fits.size() == 1)
        return { Verdict::takeUp, fits.getFirst() };
    return { Verdict::undecided, {} };
}

// `held` is passed by value, yet the copy refers to the same underlying tree, so the card changes
// for its other holders too.
void QVT_Returning_Instrument::showUndecided (juce::ValueTree held, bool undecided)
{
    auto updater = held.getChildWithName (QVT_Tree_Ids::updater);
    // Clears the error only when it is this class's own text, so an error set by something else
    // stays on the card.
    if (undecided)
        updater.setProperty (QVT_Tree_Ids::error, undecidedText, nullptr);
    else if (updater[QVT_Tree_Ids::error].toString() == undecidedText)
        updater.setProperty (QVT_Tree_Ids::error, "-", nullptr);
}
