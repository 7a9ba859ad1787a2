#pragma once

#include "core/time/QVT_Timer_Source.h"
#include "editor/controls/TovinImageButton.h"
#include "library/device/RememberedFolders.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** What tests must control in the sample file browser: the timers, whether this process is in
    front (on the desktop the framework's test of the foreground window), the folder dialog and the
    data folder. */
struct FileBrowserServices
{
    using FolderDialog = std::function<void (juce::Component& parent, const juce::File& start,
                                             std::function<void (const juce::File& picked)> done)>;

    QVT_Timer_Source& timers = QVT_Timer_Source::system();
    std::function<bool()> isProcessInFront = [] { return juce::Process::isForegroundProcess(); };
    FolderDialog chooseFolder; // empty: the system's own dialog
    const QVT_App_Data_Location& dataLocation = QVT_App_Data_Location::system();
};

/** The sample page's file browser: the sub-folders and audio files of one folder in a list, a
    go-up button and a path button that opens the system's folder dialog. It remembers the last
    folder shown between runs (`RememberedFolders`) and rescans when the program returns to the
    foreground.

    On top of the usual selection: a press held 1.5 s on the list toggles a multi-select mode, in
    which a click adds or removes one row; and a press on a row that moves more than 30 pixels
    prepares a drag image of the chosen rows, which the page then drags onto its sample slots.

    Message thread; only the directory scan runs on the thread "Juce FileBrowser". */
class TovinFileBrowser : public juce::Component,
                         public juce::FileFilter,
                         private juce::FileBrowserListener,
                         private juce::Button::Listener
{
public:
    using Services = FileBrowserServices;

    static constexpr int foregroundCheckMs = 2000;
    static constexpr int dragCheckMs = 50;
    static constexpr int longPressMs = 1500;
    static constexpr int dragDistance = 30;
    static constexpr int rowHeight = 30;

    /** `flags` are the framework's file-browser flags; `initial` a folder, or a file (its folder is
        shown and the file chosen). The filter is borrowed and may be null. */
    TovinFileBrowser (int flags, const juce::File& initial, const juce::FileFilter* filter, Services services = {});
    ~TovinFileBrowser() override;

    void addListener (juce::FileBrowserListener* listener);
    void removeListener (juce::FileBrowserListener* listener);

    void setRoot (const juce::File& folder);
    const juce::File& getRoot() const { return currentRoot; }
    void goUp();
    void refresh();

    void deselectAllFiles();
    void setMultiSelectMode (bool on);
    bool isMultiSelectMode() const { return multiSelectMode; }

    /** A file passes when files can be chosen and the filter, if any, accepts it. */
    bool isFileSuitable (const juce::File& file) const override;
    bool isDirectorySuitable (const juce::File&) const override { return true; }

    const juce::Array<juce::File>& getChosenFiles() const { return chosenFiles; }
    bool isDragReady() const { return dragReady; }
    const juce::ScaledImage& getDragImage() const { return dragImage; }

    TovinImageButton& getGoUpButton() { return goUpButton; }
    juce::TextButton& getPathButton() { return pathButton; }
    juce::FileListComponent& getList() { return *listComponent; }
    juce::ScrollBar& getVerticalScrollBar() { return listComponent->getVerticalScrollBar(); }
    const juce::DirectoryContentsList& getContents() const { return *fileList; }
    const juce::Component& getMultiSelectOverlay() const { return multiSelectOverlay; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

private:
    void selectionChanged() override;
    void fileClicked (const juce::File& file, const juce::MouseEvent& event) override;
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File&) override {}
    void buttonClicked (juce::Button* button) override;

    void openFolderDialog();
    void folderPicked (const juce::File& picked);
    void checkForeground();
    void prepareDrag();
    bool isInsideList (const juce::Component* component) const;
    bool isOnScrollBar (const juce::Component* component) const;
    juce::String pathText() const;

    const int flags;
    const juce::FileFilter* const filter;
    Services services;
    RememberedFolders remembered;

    juce::File currentRoot;
    juce::Array<juce::File> chosenFiles;
    juce::SparseSet<int> savedSelection;
    juce::ListenerList<juce::FileBrowserListener> listeners;
    juce::File topLevelDirectory;

    juce::TimeSliceThread thread { "Juce FileBrowser" };
    std::unique_ptr<juce::DirectoryContentsList> fileList;
    std::unique_ptr<juce::FileListComponent> listComponent;
    juce::TextButton pathButton { "path" };
    TovinImageButton goUpButton;
    juce::Label multiSelectOverlay;
    juce::TextButton exitMultiSelectButton { "X" };
    std::unique_ptr<juce::FileChooser> folderChooser;

    bool wasProcessActive = true;
    bool multiSelectMode = false;
    bool dragReady = false;
    juce::Point<int> pressPoint, currentPoint;
    juce::ScaledImage dragImage;

    std::unique_ptr<QVT_Timer_Source::Timer> foregroundTimer, dragTimer, longPressTimer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinFileBrowser)
};
