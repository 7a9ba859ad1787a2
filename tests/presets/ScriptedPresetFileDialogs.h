#pragma once

// The Wendra and Tovin synthesizer 2.0 preset pages' right-click menus and file choosers as a test
// answers them, and the patch files and windows the tests read.

#include "TovinWendraPresetPages.h"

#include "support/gui/MouseEvents.h"
#include "support/models/SimulatedWendraTovinDumps.h"

namespace PresetFileFlows
{
/** Answers menus with the next queued result and choosers with the next queued files, at once; a
    chooser opened while `holdChoosers` is set stays open until `answerChooser`. */
struct ScriptedDialogs : PresetFileDialogs
{
    void showMenu (juce::Component& target, const MenuItems& items, std::function<void (int)> chosen) override
    {
        menus.push_back ({ target.getName(), items });
        chosen (menuAnswers.empty() ? 0 : menuAnswers.front());
        if (!menuAnswers.empty())
            menuAnswers.erase (menuAnswers.begin());
    }

    void choose (const juce::String& title, const juce::File& start, int flags,
                 std::function<void (const juce::Array<juce::File>&)> chosen) override
    {
        choosers.push_back ({ title, start, flags });
        if (holdChoosers)
        {
            openChooser = std::move (chosen);
            return;
        }
        auto files = fileAnswers.empty() ? juce::Array<juce::File>() : fileAnswers.front();
        if (!fileAnswers.empty())
            fileAnswers.erase (fileAnswers.begin());
        chosen (files);
    }

    struct Chooser
    {
        juce::String title;
        juce::File start;
        int flags;
    };

    std::vector<std::pair<juce::String, MenuItems>> menus;
    std::vector<Chooser> choosers;
    std::vector<int> menuAnswers;
    std::vector<juce::Array<juce::File>> fileAnswers;
    bool holdChoosers = false;
    std::function<void (const juce::Array<juce::File>&)> openChooser;

    /** The held chooser's answer: `files` chosen, none when cancelled. */
    void answerChooser (const juce::Array<juce::File>& files) { std::exchange (openChooser, {}) (files); }

    Scope scope { *this };
};

inline std::vector<QVT_Info_Popup*> windows (popup_test::EditorStandIn& editor)
{
    std::vector<QVT_Info_Popup*> found;
    for (int i = 0; i < editor.overlay.getNumChildComponents(); ++i)
        if (auto* popup = dynamic_cast<QVT_Info_Popup*> (editor.overlay.getChildComponent (i)))
            found.push_back (popup);
    return found;
}

inline juce::Array<juce::uint8> patch (int seed, int size)
{
    juce::Array<juce::uint8> values;
    for (int i = 0; i < size; ++i)
        values.add ((juce::uint8) ((seed * 11 + i) & 0x7F));
    return values;
}

inline std::vector<int> fileBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    return { bytes, bytes + block.getSize() };
}

inline juce::File writePatchFile (const juce::File& folder, const juce::String& name, const PatchFileModel& model,
                                  int seed)
{
    auto file = folder.getChildFile (name);
    PatchFiles::write (file, PatchFiles::framed (model, 0, 0, patch (seed, model.dataSize)));
    return file;
}

/** Right-clicks `button` and picks `item` of its menu. */
template <typename Button>
void rightClick (Button& button, ScriptedDialogs& dialogs, int item)
{
    dialogs.menuAnswers.push_back (item);
    button.mouseDown (mouseEventAt (button, { 2.0f, 2.0f }, juce::ModifierKeys::rightButtonModifier));
    pumpPendingMessages();
}

/** A right press on a bank button: its inner button selects the bank first, as a real press does. */
template <typename Bank>
void rightClickBank (Bank& bank, ScriptedDialogs& dialogs, int item)
{
    bank.getButton().triggerClick();
    pumpPendingMessages();
    rightClick (bank, dialogs, item);
}
} // namespace PresetFileFlows
