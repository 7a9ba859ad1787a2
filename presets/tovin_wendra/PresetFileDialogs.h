#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

/** The right-click menus and file choosers of the preset pages' file operations, behind one small
    interface so that tests answer them. Both answer asynchronously on the message thread. */
class PresetFileDialogs
{
public:
    using MenuItems = std::vector<std::pair<int, juce::String>>;

    virtual ~PresetFileDialogs() = default;

    /** Shows the items (id, text) under `target`; `chosen` gets the id, 0 when dismissed. */
    virtual void showMenu (juce::Component& target, const MenuItems& items, std::function<void (int)> chosen) = 0;

    /** Opens a chooser with the framework's browser `flags`; `chosen` gets the results, none when
        cancelled. The one chooser open replaces any earlier one. */
    virtual void choose (const juce::String& title, const juce::File& start, int flags,
                         std::function<void (const juce::Array<juce::File>&)> chosen) = 0;

    /** The framework's own dialogs unless a test holds a `Scope`. */
    static PresetFileDialogs& get();

    struct Scope
    {
        explicit Scope (PresetFileDialogs& dialogs)
            : saved (std::exchange (current(), &dialogs))
        {
        }
        ~Scope() { current() = saved; }
        PresetFileDialogs* saved;
    };

private:
    static PresetFileDialogs*& current();
};
