#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The windows a Zelka or Dravik preset page opens outside itself: its drop-down menu and the
    import and export file choosers. All are asynchronous: each call returns at once and the answer
    arrives later on the message thread. The application's are the framework's own; tests swap in a
    script that answers as a user would. */
class PresetPageWindows
{
public:
    using Chosen = std::function<void (const juce::Array<juce::File>& results)>;

    virtual ~PresetPageWindows() = default;

    /** Shows `menu` against `target` (at least as wide as it); `chosen` gets the item id, 0 when
        the menu was dismissed. */
    virtual void showMenu (juce::PopupMenu menu, juce::Component& target, std::function<void (int id)> chosen) = 0;
    /** "Import Presets": .syx files (several), and folders as well when `foldersToo`. */
    virtual void chooseImportFiles (const juce::File& startFolder, bool foldersToo, Chosen chosen) = 0;
    /** "Export Presets": one folder. */
    virtual void chooseExportFolder (const juce::File& startFolder, Chosen chosen) = 0;

    /** The framework's menu and its own file browser (not the system's dialog). */
    static std::unique_ptr<PresetPageWindows> makeDefault();
};
