// The first synthesizer's local library at its full size, 32 banks of 16 patches (512 patches):
// starting its manager on the existing file (found, parsed and checked), and one patch saved with
// the whole-file write that follows every change. Targets: under 50 ms for the start, under 20 ms
// per save.

#include <benchmark/benchmark.h>

#include "library/device/LocalLibraryDiagnostics.h"
#include "library/device/LocalPatchManager.h"
#include "support/ManualClock.h"
#include "support/TemporaryRoot.h"

namespace
{
struct SilentNotice final : LocalPatchFileNotice
{
    void show() override {}
};

/** Swallows the managers' log and debug lines while a benchmark runs. */
struct SilentLog final : juce::Logger
{
    SilentLog() { juce::Logger::setCurrentLogger (this); }
    ~SilentLog() override { juce::Logger::setCurrentLogger (nullptr); }
    void logMessage (const juce::String&) override {}

    LocalLibraryDiagnostics::ScopedDebugSink debugLines { [] (const juce::String&) {} };
};

/** A data root holding a full library file, written by a first start. */
struct FullLibrary
{
    FullLibrary() { open(); }

    std::shared_ptr<LocalPatchManager> open()
    {
        return LocalPatchManager::open (root, clock, LocalLibraryFactoryData::embedded(), notice);
    }

    SilentLog log;
    TemporaryRoot root;
    ManualClock clock;
    SilentNotice notice;
};
} // namespace

static void patchLibraryStartOnAFullFile (benchmark::State& state)
{
    FullLibrary library;

    for (auto _ : state)
    {
        const auto manager = library.open();

        if (manager->hasFailedCheck() || manager->getBankName (31) != "BANK 31")
            state.SkipWithError ("the full library did not load and pass its check");
    }
}
BENCHMARK (patchLibraryStartOnAFullFile)->Unit (benchmark::kMillisecond);

static void patchLibrarySaveOnePatch (benchmark::State& state)
{
    FullLibrary library;
    const auto manager = library.open();
    juce::Array<juce::int16> values;
    for (int i = 0; i < LocalPatchManager::valuesPerPatch; ++i)
        values.add ((juce::int16) i);

    int patch = 0;
    for (auto _ : state)
    {
        manager->setPatch (patch / 16 % 32, patch % 16, values, "BENCH " + juce::String (patch));
        ++patch;
    }

    // More than 512 iterations go round the library's slots: the last save is the one that shows.
    const auto last = patch - 1;
    if (manager->getPatchName (last / 16 % 32, last % 16) != "BENCH " + juce::String (last))
        state.SkipWithError ("the patch was not saved");
}
BENCHMARK (patchLibrarySaveOnePatch)->Unit (benchmark::kMillisecond);
