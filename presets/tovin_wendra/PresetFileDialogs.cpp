/*
 * Serves menus and file choosers through JUCE's asynchronous dialogs unless a `Scope` has put
 * another implementation in the pointer behind `current()`. `get()` reads that pointer on every
 * call and creates the single `SystemDialogs` only when it is null.
 */
#include "presets/tovin_wendra/PresetFileDialogs.h"

namespace
{
/** Deleted at shutdown, while the message loop still exists, so that a chooser it keeps never
    outlives the framework. */
class SystemDialogs final : public PresetFileDialogs, private juce::DeletedAtShutdown
{
public:
    // Resets the singleton's pointer, which would otherwise dangle after deletion.
    ~SystemDialogs() override { clearSingletonInstance(); }
    JUCE_DECLARE_SINGLETON_SINGLETHREADED (SystemDialogs, false)

    void showMenu (juce::Component& target, const MenuItems& items, std::function<void (int)> chosen) override
    {
        juce::PopupMenu menu;
        for (const auto& [id, text] : items)
            menu.addItem (id, text);
        menu.showMenuAsync (juce::PopupMenu::Options()
                                .withTargetComponent (&target)
                                .withTargetScreenArea (target.getScreenBounds())
                                .withStandardItemHeight (30),
                            std::move (chosen));
    }

    void choose (const juce::String& title, const juce::File& start, int flags,
                 std::function<void (const juce::Array<juce::File>&)> chosen) override
    {
        // Held as a member because `launchAsync` returns while the chooser is still open;
        // destroying it would close it. Assigning a new one destroys its predecessor.
        chooser = std::make_unique<juce::FileChooser> (title, start, "*.syx");
        chooser->launchAsync (flags, [chosen = std::move (chosen)] (const juce::FileChooser& done)
                              { chosen (done.getResults()); });
    }

private:
    std::unique_ptr<juce::FileChooser> chooser;
};

JUCE_IMPLEMENT_SINGLETON (SystemDialogs)
} // namespace

PresetFileDialogs*& PresetFileDialogs::current()
{
    // Returned by reference, so `Scope` can swap the pointer itself and later restore it.
    static PresetFileDialogs* dialogs = nullptr;
    return dialogs;
}

PresetFileDialogs& PresetFileDialogs::get()
{
    return current() != nullptr ? *current() : *SystemDialogs::getInstance();
}
