/*
 * Keeps the log of one seeded run and works out, from environment variables, which seeds a
 * campaign plays. Steps, the notes added to them and broken rules gather in two lists, which the
 * report turns into text headed by the seed. A run's draws come from one generator started with
 * that seed, so the order and number of draws decide what it does.
 */
#include "ModelRuns.h"

#include <cstdlib>

ModelRun::ModelRun (juce::uint32 seedToUse, bool tell)
    : seed (seedToUse)
    , telling (tell)
    , random (seedToUse)
{
}

int ModelRun::below (int count)
{
    // A count of one or less returns 0 without a draw, so the generator does not advance; a range
    // of 0 to -1 would be undefined.
    return count <= 1 ? 0 : (int) std::uniform_int_distribution<int> (0, count - 1) (random);
}

void ModelRun::step (const juce::String& what)
{
    steps.add (what);
    if (telling)
    {
        // With the time the step before took, to see where a run spends it.
        const auto now = juce::Time::getMillisecondCounterHiRes();
        // The time belongs to the step before; for the first step it runs from the construction of
        // the run.
        std::cout << "(" << juce::roundToInt (now - lastStepAt) << " ms) step " << steps.size() << ": " << what
                  << std::endl;
        lastStepAt = now;
    }
}

void ModelRun::note (const juce::String& detail)
{
    // Before the first step there is no entry to extend, so the note becomes one of its own.
    if (steps.isEmpty())
        steps.add (detail);
    else
        steps.getReference (steps.size() - 1) += " (" + detail + ")";
    if (telling)
        std::cout << "    (" << detail << ")" << std::endl;
}

void ModelRun::fail (const juce::String& what) { failures.add (what); }

void ModelRun::check (bool holds, const juce::String& what)
{
    if (!holds)
        fail (what);
}

juce::String ModelRun::report() const
{
    juce::String text;
    text << "seed " << (int) seed << " (replay: VAZ_MODEL_SEED=" << (int) seed << ")\n";
    for (int i = 0; i < steps.size(); ++i)
        text << "  " << (i + 1) << ". " << steps[i] << "\n";
    for (const auto& failure : failures)
        text << "  broken: " << failure << "\n";
    return text;
}

namespace ModelRuns
{
namespace
{
std::optional<long> fromEnvironment (const char* name)
{
    // An empty variable counts as unset. Text that does not begin with a number reads as 0.
    if (const auto* text = std::getenv (name); text != nullptr && *text != 0)
        return std::strtol (text, nullptr, 10);
    return std::nullopt;
}
} // namespace

bool replaying()
{
    // A seed of 0 still counts as a replay, whereas a tell value of 0 does not.
    return fromEnvironment ("VAZ_MODEL_SEED").has_value() || fromEnvironment ("VAZ_MODEL_TELL").value_or (0) != 0;
}

bool leftOut (const juce::String& name)
{
    const auto* names = std::getenv ("VAZ_MODEL_LEAVE_OUT");
    if (names == nullptr)
        return false;
    // Matching is by part of the name and case-sensitive: "load, save" leaves out every name
    // holding either word.
    for (const auto& part : juce::StringArray::fromTokens (names, ",", ""))
        if (part.trim().isNotEmpty() && name.contains (part.trim()))
            return true;
    return false;
}

std::vector<juce::uint32> seeds (int byDefault, juce::uint32 first)
{
    if (const auto one = fromEnvironment ("VAZ_MODEL_SEED"))
        return { (juce::uint32) *one };

    const auto count = fromEnvironment ("VAZ_MODEL_SEEDS").value_or (byDefault);
    // A start of 100 and a count of 3 give 100, 101 and 102; a count of zero or less gives no
    // seeds.
    const auto start = (juce::uint32) fromEnvironment ("VAZ_MODEL_FIRST_SEED").value_or ((long) first);
    std::vector<juce::uint32> list;
    for (long i = 0; i < count; ++i)
        list.push_back (start + (juce::uint32) i);
    return list;
}

juce::String Figures::summary (const juce::String& family) const
{
    juce::String text;
    // The rate is 0 when no time was measured, which avoids a division by zero.
    text << family << ": " << runs << " runs, " << failed << " failed, " << juce::String (seconds, 1) << " s, "
         << juce::String (seconds > 0 ? runs / seconds : 0.0, 1) << " runs/s";
    return text;
}
} // namespace ModelRuns
