#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <vector>

/** Seeded random runs of a model test: each run draws a short list of actions from a table, plays
    them, and then checks what must hold whatever was done. A run is decided by its seed alone, so a
    failing one is replayed by running that seed again; its report names the seed and every step.

    `VAZ_MODEL_SEEDS=<n>` sets how many runs a campaign makes (the suite's small default when unset),
    `VAZ_MODEL_FIRST_SEED=<f>` starts it at seed `f` (so one campaign splits over several processes),
    `VAZ_MODEL_SEED=<s>` runs seed `s` alone. `VAZ_MODEL_LEAVE_OUT=<names>` leaves out the actions
    whose names contain one of the comma-separated `names`, to look past a fault a campaign keeps
    meeting. `VAZ_MODEL_TELL=1` prints every run's steps as a replayed seed does, to compare the runs
    of two trees seed by seed. */
class ModelRun
{
public:
    /** `tell`: each step is printed as it is taken, as a replayed seed does. */
    explicit ModelRun (juce::uint32 seedToUse, bool tell = false);

    juce::uint32 getSeed() const { return seed; }

    /** 0 to `count` - 1. */
    int below (int count);
    /** True one time in `count`. */
    bool oneIn (int count) { return below (count) == 0; }
    /** One of the choices. */
    template <typename T>
    const T& pick (const std::vector<T>& choices)
    {
        return choices[(size_t) below ((int) choices.size())];
    }

    /** Records what the run does next, for the report. */
    void step (const juce::String& what);
    /** Adds detail to the step being taken (what it found, what it chose). */
    void note (const juce::String& detail);

    /** Records a broken invariant; the run fails. */
    void fail (const juce::String& what);
    /** Records `what` as broken unless `holds`. */
    void check (bool holds, const juce::String& what);

    bool failed() const { return !failures.isEmpty(); }

    /** The seed, the numbered steps and what broke, to replay and read. */
    juce::String report() const;

private:
    juce::uint32 seed;
    bool telling;
    double lastStepAt = juce::Time::getMillisecondCounterHiRes();
    std::mt19937 random;
    juce::StringArray steps, failures;
};

/** One kind of action a run may take, drawn with `weight` against the others. */
template <typename Subject>
struct ModelAction
{
    const char* name;
    int weight;
    std::function<void (Subject&, ModelRun&)> act;
};

namespace ModelRuns
{
/** The seeds a campaign runs: `VAZ_MODEL_SEED` alone, else `VAZ_MODEL_SEEDS` of them (else
    `byDefault`), from `VAZ_MODEL_FIRST_SEED` (else `first`) on. */
std::vector<juce::uint32> seeds (int byDefault, juce::uint32 first = 1);

/** Whether one seed is replayed (its steps are printed as they are taken). */
bool replaying();

/** Whether `VAZ_MODEL_LEAVE_OUT` leaves out the action named `name`. */
bool leftOut (const juce::String& name);

/** The actions a campaign draws from: all but those left out. */
template <typename Subject>
std::vector<ModelAction<Subject>> kept (const std::vector<ModelAction<Subject>>& actions)
{
    std::vector<ModelAction<Subject>> chosen;
    for (const auto& action : actions)
        if (!leftOut (action.name))
            chosen.push_back (action);
    return chosen;
}

/** Draws an action by weight. */
template <typename Subject>
const ModelAction<Subject>& draw (const std::vector<ModelAction<Subject>>& actions, ModelRun& run)
{
    int total = 0;
    for (const auto& action : actions)
        total += action.weight;
    auto at = run.below (total);
    for (const auto& action : actions)
        if ((at -= action.weight) < 0)
            return action;
    return actions.back();
}

/** What a campaign did, for the suite to print. */
struct Figures
{
    int runs = 0, failed = 0;
    double seconds = 0;
    juce::String firstFailure;
    /** Every run's report, in order, when the campaign was asked to keep them. */
    juce::StringArray reports;

    juce::String summary (const juce::String& family) const;
};

/** Plays each of `seedList` on `subject`: `begin` brings it to a run's start, then `steps` actions
    are drawn, then `end` settles and checks. Every seed is played and counted: a failed run prints
    its steps, and the campaign goes on with a new rig while one can be made. `keepReports`: every
    run's report is kept, to compare runs. */
template <typename Subject>
Figures playSeeds (Subject& subject, const std::vector<ModelAction<Subject>>& actions,
                   const std::vector<juce::uint32>& seedList, int stepsPerRun, bool keepReports = false)
{
    Figures figures;
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto drawn = kept (actions);
    for (const auto seed : seedList)
    {
        ModelRun run (seed, replaying());
        subject.begin (run);
        const auto steps = 1 + run.below (stepsPerRun);
        for (int i = 0; i < steps && !run.failed(); ++i)
        {
            const auto& action = draw (drawn, run);
            run.step (action.name);
            action.act (subject, run);
        }
        subject.end (run);
        if (keepReports)
            figures.reports.add (run.report());
        if (++figures.runs % 50 == 0)
            std::cout << "[model runs] " << figures.runs << " runs, " << figures.failed << " failed so far"
                      << std::endl;
        if (run.failed())
        {
            if (figures.failed++ == 0)
                figures.firstFailure = run.report();
            std::cout << run.report() << std::endl;
            if (!subject.restart())
                break;
        }
    }
    figures.seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    return figures;
}

/** Plays the campaign's seeds (`seeds (defaultSeeds)`). */
template <typename Subject>
Figures campaign (Subject& subject, const std::vector<ModelAction<Subject>>& actions, int defaultSeeds, int stepsPerRun)
{
    return playSeeds (subject, actions, seeds (defaultSeeds), stepsPerRun);
}
} // namespace ModelRuns
