#pragma once

#include "core/time/QVT_Timer_Source.h"
#include "library/device/LocalLibraryFile.h"

#include <functional>
#include <memory>

/** How one library file is made and checked. */
struct LocalLibraryRecipe
{
    /** Called with the document built so far after each item, where a file grows item by item. */
    using ItemDone = std::function<void (const juce::XmlElement& builtSoFar)>;

    /** The document of a file that is missing or does not parse. */
    std::function<std::unique_ptr<juce::XmlElement> (const ItemDone&)> buildFactoryDocument;

    /** Completes a tested item without child elements (the rule names the child it needs). */
    std::function<void (juce::XmlElement& item)> completeBareItem = {};

    /** What follows a failed check besides the flag and the timer. */
    std::function<void()> afterFailedCheck = {};
};

/** What the four local library managers share: the banners around their start-up
    work, the check-or-create cycle of each of their files, the error flag of a failed contents
    check with the one-shot timer that ends it, and the status text. Message thread only. */
class LocalLibraryManager
{
public:
    virtual ~LocalLibraryManager() = default;

    LocalLibraryManager (const LocalLibraryManager&) = delete;
    LocalLibraryManager& operator= (const LocalLibraryManager&) = delete;

    /** Set by a failed contents check; cleared by the timer 1000 ms later. */
    bool hasFailedCheck() const { return contentsCheckFailed; }

    /** The last composed log line. */
    const juce::String& getStatusMessage() const { return statusMessage; }

protected:
    using ItemDone = LocalLibraryRecipe::ItemDone;

    LocalLibraryManager (const juce::String& className, QVT_Timer_Source& timers);

    /** Logs the opening banner, runs `checkOrCreateFiles`, then logs the closing banner, which ends
        in a new line unless told otherwise. */
    void startUp (const std::function<void()>& checkOrCreateFiles, bool closingBannerEndsLine = true);

    /** Examines a file that exists and builds one that does not. A file that does not
        parse is moved aside and built anew from the factory data as if it were missing; where it
        cannot be moved, the library is built in memory only and the file stays untouched. */
    void checkOrCreate (LocalLibraryFile& file, const LocalLibraryRecipe& recipe);

    /** Sets the status text to `line` and logs it. */
    void report (const juce::String& line);

    /** The timer's tick while the error flag is set, before the flag is cleared. */
    virtual void reportFailedCheck() {}

private:
    void createFromFactory (LocalLibraryFile& file, const LocalLibraryRecipe& recipe);
    void timerTick();

    const juce::String className;
    bool contentsCheckFailed = false;
    juce::String statusMessage;
    std::unique_ptr<QVT_Timer_Source::Timer> timer;
};
