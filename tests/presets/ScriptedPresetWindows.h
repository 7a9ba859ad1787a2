#pragma once

// The preset page's menu and file choosers as a test answers them: the menu's entries are kept to
// read, and each chooser hands back what the test put ready (or nothing: cancelled).

#include "presets/zelka_dravik/PresetPageWindows.h"

/** The preset menu's entries, by the ids the menu gives them. */
constexpr int exportItem = 1, importItem = 2, renameItem = 3;

struct ScriptedPresetWindows final : PresetPageWindows
{
    /** What the test can see and answer; the page owns the windows, the test keeps this. */
    struct Script
    {
        juce::StringArray menuItems;
        juce::Component* menuTarget = nullptr;
        std::function<void (int)> chooseItem;
        juce::Array<juce::File> nextResults;
        juce::StringArray choosers; // "import from <folder>, folders too" or "export from <folder>"
    };

    explicit ScriptedPresetWindows (Script& scriptToUse)
        : script (scriptToUse)
    {
    }

    void showMenu (juce::PopupMenu menu, juce::Component& target, std::function<void (int)> chosen) override
    {
        script.menuItems.clear();
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            script.menuItems.add (it.getItem().text);
        script.menuTarget = &target;
        script.chooseItem = std::move (chosen);
    }

    void chooseImportFiles (const juce::File& start, bool foldersToo, Chosen chosen) override
    {
        script.choosers.add ("import from " + start.getFileName() + (foldersToo ? ", folders too" : ""));
        answer (chosen);
    }

    void chooseExportFolder (const juce::File& start, Chosen chosen) override
    {
        script.choosers.add ("export from " + start.getFileName());
        answer (chosen);
    }

    void answer (const Chosen& chosen)
    {
        // As the framework's chooser: the answer comes later, on the message thread.
        juce::MessageManager::callAsync ([chosen, results = std::exchange (script.nextResults, {})]
                                         { chosen (results); });
    }

    Script& script;
};
