/*
 * Classifies handshake replies for the device, which stops its timers on a non-zero result. Both
 * rules store the message before judging it, even when undecided, because the device later replays
 * the collected array once the connection is stable.
 */
#include "core/devices/QVT_Identify_Rules.h"

#include "core/devices/QVT_Velto_Messages.h"

#include <algorithm>

namespace QVT_Identify
{
namespace
{
constexpr int zelkaDravikApplicationSize = 17;
constexpr int zelkaDravikApplicationType = 0x10;
constexpr int shortestBootloaderReply = 10;
constexpr int channelReplySize = 8;
} // namespace

int zelkaDravik (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected)
{
    collected.add (message);
    const QVT_Sysex_Reader reply (message);

    if (isZelkaDravikSyncAnswer (reply.size(), reply.type()))
        return application;

    if (reply.size() >= shortestBootloaderReply && reply.type() == QVT_Velto_Messages::Type::identity &&
        reply.dataByte (6) == QVT_Velto_Messages::Identity::fromBootloader)
        return bootloader;

    return undecided;
}

bool isZelkaDravikSyncAnswer (int size, int type)
{
    return size == zelkaDravikApplicationSize && type == zelkaDravikApplicationType;
}

int byFirstReply (const FirstReplyRule& rule, const juce::MidiMessage& message,
                  juce::Array<juce::MidiMessage>& collected)
{
    // Adding first also guarantees that element 0 exists below; on the first call it is this very
    // message.
    collected.add (message);

    const QVT_Sysex_Reader first (collected.getReference (0));
    const auto& sizes = rule.identityReplySizes;

    // A first reply that fails here keeps every later call undecided until the array is cleared.
    if (std::find (sizes.begin(), sizes.end(), first.size()) == sizes.end() || !first.isApplicationIdentityReply())
        return undecided;

    const QVT_Sysex_Reader latest (message);

    if (latest.size() == rule.applicationSize && latest.type() == rule.applicationType)
        return application;

    // Only the second position counts: identity then channel reply gives 2, but identity, another
    // message, then channel reply stays 0.
    if (rule.channelReplySecondMeansBootloader && collected.size() == 2 && latest.size() == channelReplySize &&
        latest.type() == QVT_Velto_Messages::Type::midiChannel)
        return bootloader;

    return undecided;
}
} // namespace QVT_Identify
