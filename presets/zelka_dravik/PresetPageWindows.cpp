/*
 * Opens the preset page's menu and file browsers with JUCE's asynchronous calls. Both choosers go
 * through one launch helper and differ in title and flags; results reach the caller's callback
 * once the browser is done.
 */
#include "presets/zelka_dravik/PresetPageWindows.h"

namespace
{
constexpr auto syxFiles = "*.syx";

class FrameworkWindows final : public PresetPageWindows
{
public:
    void showMenu (juce::PopupMenu menu, juce::Component& target, std::function<void (int)> chosen) override
    {
        // The menu is not a child of the target, so it is handed the target's look explicitly.
        menu.setLookAndFeel (&target.getLookAndFeel());
        menu.showMenuAsync (
            juce::PopupMenu::Options().withTargetComponent (&target).withMinimumWidth (target.getWidth()),
            std::move (chosen));
    }

    void chooseImportFiles (const juce::File& startFolder, bool foldersToo, Chosen chosen) override
    {
        auto flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles |
                     juce::FileBrowserComponent::canSelectMultipleItems;
        if (foldersToo)
            flags |= juce::FileBrowserComponent::canSelectDirectories;
        launch ("Import Presets", startFolder, flags, std::move (chosen));
    }

    void chooseExportFolder (const juce::File& startFolder, Chosen chosen) override
    {
        launch ("Export Presets", startFolder,
                juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                std::move (chosen));
    }

private:
    void launch (const juce::String& title, const juce::File& startFolder, int flags, Chosen chosen)
    {
        // Launching a new chooser deletes the previous one.
        chooser = std::make_unique<juce::FileChooser> (title, startFolder, syxFiles, false);
        // The callback is moved into the lambda because launch returns before the user answers. A
        // cancelled browser delivers an empty array.
        chooser->launchAsync (flags, [chosen = std::move (chosen)] (const juce::FileChooser& done)
                              { chosen (done.getResults()); });
    }

    // Must stay alive while the browser is open; one member means one browser at a time.
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace

std::unique_ptr<PresetPageWindows> PresetPageWindows::makeDefault() { return std::make_unique<FrameworkWindows>(); }
