/*
 * Runs the start-up cycle of library files: a missing file is built, an unreadable one is moved
 * aside and rebuilt, and a loaded one has its contents checked. A failed check raises a flag and
 * starts a timer, whose tick reports the failure and clears the flag. Derived managers call
 * `checkOrCreate` within the function they give to `startUp`, so its lines fall between the
 * banners.
 */
#include "library/device/LocalLibraryManager.h"

#include "library/device/LocalLibraryContents.h"
#include "library/device/LocalLibraryDiagnostics.h"

using LocalLibraryDiagnostics::logLine;

namespace
{
constexpr int failedCheckReportMs = 1000;
const juce::String bannerRule = juce::String::repeatedString ("-", 30);
const juce::String workingFromMemory = "The library works from memory and cannot save its changes to: ";
} // namespace

// The callback holds `this`; the timer is declared last and so is destroyed before the members its
// tick uses.
LocalLibraryManager::LocalLibraryManager (const juce::String& name, QVT_Timer_Source& timers)
    : className (name)
    , timer (timers.createTimer ([this] { timerTick(); }))
{
}

void LocalLibraryManager::startUp (const std::function<void()>& checkOrCreateFiles, bool closingBannerEndsLine)
{
    logLine ("\n" + bannerRule + "\n[" + className + "]\n");
    checkOrCreateFiles();
    logLine (closingBannerEndsLine ? bannerRule + "\n" : bannerRule);
}

void LocalLibraryManager::checkOrCreate (LocalLibraryFile& file, const LocalLibraryRecipe& recipe)
{
    const auto& texts = file.getTexts();

    if (!file.exists())
    {
        logLine (texts.missing);
        createFromFactory (file, recipe);
        return;
    }

    report (texts.found + file.getPath());

    if (!file.load())
    {
        // A file that could not be moved aside is never written over: the user's data stays on
        // disk and the library works from memory, which is said once here rather than at each save.
        if (!file.moveAside())
            report (workingFromMemory + file.getPath());
        createFromFactory (file, recipe);
        return;
    }

    logLine (texts.checking);

    if (LocalLibraryContents::holds (file.getFormat().rule, file.getDocument(), recipe.completeBareItem))
    {
        logLine (texts.good);
        return;
    }

    // One flag and one timer serve all files of a manager, so two failures before the tick give a
    // single report.
    contentsCheckFailed = true;
    timer->start (failedCheckReportMs);

    if (texts.contentsError != nullptr)
        logLine (texts.contentsError);

    if (recipe.afterFailedCheck)
        recipe.afterFailedCheck();
}

void LocalLibraryManager::createFromFactory (LocalLibraryFile& file, const LocalLibraryRecipe& recipe)
{
    const auto& texts = file.getTexts();
    // False when a load failed and the file could not be moved. Testing it before each item write
    // keeps that refusal from being reported once per item.
    const auto mayWrite = file.mayWriteFile();

    // The recipe must return a document, never null, since it is dereferenced below.
    file.setDocument (recipe.buildFactoryDocument (
        [&] (const juce::XmlElement& builtSoFar)
        {
            if (mayWrite && !file.write (builtSoFar, false))
                report (texts.elementFailed);
        }));

    // The built document stays the library's document whether or not it reached the file.
    if (mayWrite && file.write (*file.getDocument(), true))
        report (texts.created + file.getPath());
    else
        report (texts.creationFailed + file.getPath());
}

void LocalLibraryManager::report (const juce::String& line)
{
    statusMessage = line;
    logLine (line);
}

void LocalLibraryManager::timerTick()
{
    if (contentsCheckFailed)
        reportFailedCheck();

    contentsCheckFailed = false;
    timer->stop();
}
