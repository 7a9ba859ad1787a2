/*
 * Shows one folder at a time in a list that a background thread fills, with buttons to go up or
 * pick another folder. Navigation goes through setRoot, which points the list at the folder,
 * remembers it and tells the listeners. Selecting rows leads to selectionChanged, which filters
 * them into chosenFiles. A press on the list also starts timers: one watches for the start of a
 * drag, the other toggles multi-select mode after a long press. savedSelection carries the rows
 * selected at the last mouse-up over to the next drag.
 */
#include "library/TovinFileBrowser.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include <BinaryData.h>

namespace
{
using Flags = juce::FileBrowserComponent::FileChooserFlags;

constexpr int scrollBarThickness = 15;
constexpr int stopScanTimeoutMs = 1000;
const juce::Colour overlayOutline { 244, 123, 32 };

bool has (int flags, int flag) { return (flags & flag) != 0; }

juce::File folderToShow (const juce::File& initial)
{
    // An empty path gives the working directory, and a path that is no existing folder gives its
    // parent: /a/b.wav shows /a.
    if (initial == juce::File())
        return juce::File::getCurrentWorkingDirectory();
    return initial.isDirectory() ? initial : initial.getParentDirectory();
}
} // namespace

TovinFileBrowser::TovinFileBrowser (int browserFlags, const juce::File& initial, const juce::FileFilter* fileFilter,
                                    Services servicesToUse)
    : juce::FileFilter ({})
    , flags (browserFlags)
    , filter (fileFilter)
    , services (std::move (servicesToUse))
    , remembered (services.dataLocation)
    , goUpButton (juce::ImageCache::getFromMemory (BinaryData::up_png, BinaryData::up_pngSize))
{
    currentRoot = folderToShow (initial);
    if (initial.existsAsFile())
        chosenFiles.add (initial);

    // The browser is itself the list's filter, so the scan calls isFileSuitable, and through it
    // the caller's filter, on the background thread.
    fileList = std::make_unique<juce::DirectoryContentsList> (this, thread);

    listComponent = std::make_unique<juce::FileListComponent> (*fileList);
    listComponent->setOutlineThickness (1);
    listComponent->setRowHeight (rowHeight);
    auto* viewport = listComponent->getViewport();
    viewport->setScrollBarsShown (true, false);
    viewport->setScrollBarThickness (scrollBarThickness);
    viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    // Rows are selected on release, so a press can turn into a scroll or a drag without first
    // changing the selection.
    listComponent->setRowSelectedOnMouseDown (false);
    listComponent->setMultipleSelectionEnabled (true);
    // Hears the list's children too, so the event component in the mouse handlers may be a row or
    // the scroll bar.
    listComponent->addMouseListener (this, true);
    listComponent->addListener (this);
    addAndMakeVisible (*listComponent);

    pathButton.addListener (this);
    addAndMakeVisible (pathButton);

    goUpButton.setTooltip ("Go up to parent directory");
    goUpButton.addListener (this);
    addAndMakeVisible (goUpButton);

    // This call sees no change of folder, so it fills the list without saving; otherwise the
    // initial folder would overwrite the last used one before it is read below.
    setRoot (currentRoot);
    if (const auto lastUsed = remembered.readLastUsed())
        setRoot (juce::File::isAbsolutePath (*lastUsed) ? juce::File (*lastUsed) : juce::File());

    thread.startThread();

    foregroundTimer = services.timers.createTimer ([this] { checkForeground(); });
    dragTimer = services.timers.createTimer ([this] { prepareDrag(); });
    longPressTimer = services.timers.createTimer ([this] { setMultiSelectMode (!multiSelectMode); });
    foregroundTimer->start (foregroundCheckMs);

    // The overlay lies over the whole list and must let clicks through to the rows.
    multiSelectOverlay.setInterceptsMouseClicks (false, false);
    multiSelectOverlay.setColour (juce::Label::outlineColourId, overlayOutline);
    multiSelectOverlay.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    addChildComponent (multiSelectOverlay);

    exitMultiSelectButton.addListener (this);
    addChildComponent (exitMultiSelectButton);
}

TovinFileBrowser::~TovinFileBrowser()
{
    // The scan uses fileList and calls this object as its filter, so the thread stops first. The
    // list component then goes before the contents it refers to.
    thread.stopThread (stopScanTimeoutMs);
    listComponent.reset();
    fileList.reset();
}

void TovinFileBrowser::addListener (juce::FileBrowserListener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void TovinFileBrowser::removeListener (juce::FileBrowserListener* listener) { listeners.remove (listener); }

bool TovinFileBrowser::isFileSuitable (const juce::File& file) const
{
    // Without canSelectFiles no file passes, whatever the filter says; with the flag and no
    // filter, every file does.
    return has (flags, Flags::canSelectFiles) && (filter == nullptr || filter->isFileSuitable (file));
}

//==============================================================================
juce::String TovinFileBrowser::pathText() const
{
    // Only the folder's own name is shown: /home/samples gives /samples/. A root such as / has no
    // name, so its path is used, and the check on the ending keeps it from becoming //.
    const auto separator = juce::File::getSeparatorString();
    const auto path = currentRoot.getFullPathName();
    const auto name = currentRoot.getFileName();
    if (name.isNotEmpty())
        return separator + name + separator;
    return path.endsWith (separator) ? path : path + separator;
}

void TovinFileBrowser::setRoot (const juce::File& folder)
{
    // Compared before currentRoot is overwritten. Setting the same folder again skips the saving,
    // the scrolling and the listeners.
    const bool changed = folder != currentRoot;
    if (changed)
    {
        juce::Logger::writeToLog (folder.getFullPathName());
        listComponent->scrollToTop();
        remembered.saveLastUsed (folder);
    }

    currentRoot = folder;
    fileList->setDirectory (folder, true, true);
    pathButton.setButtonText (pathText());

    // The root of a file system is its own parent, which the second test catches.
    const auto parent = currentRoot.getParentDirectory();
    goUpButton.setEnabled (parent.isDirectory() && parent != currentRoot);

    if (changed)
    {
        // The saved row numbers belong to the former folder's list.
        savedSelection.clear();
        // The checker ends the calls if a listener deletes this browser.
        juce::Component::BailOutChecker checker (this);
        listeners.callChecked (checker, [this] (juce::FileBrowserListener& l) { l.browserRootChanged (currentRoot); });
    }
}

void TovinFileBrowser::goUp()
{
    const auto parent = currentRoot.getParentDirectory();
    // The parent should list at least the current folder; if it lists none, for instance because
    // it cannot be read, the view stays where it is.
    if (parent.isDirectory() && parent.getNumberOfChildFiles (juce::File::findDirectories, "*") > 0)
    {
        chosenFiles.clear();
        setRoot (parent);
    }
    savedSelection.clear();
}

void TovinFileBrowser::refresh() { fileList->refresh(); }

void TovinFileBrowser::deselectAllFiles()
{
    chosenFiles.clear();
    listComponent->deselectAllFiles();
}

//==============================================================================
void TovinFileBrowser::selectionChanged()
{
    // A folder counts only with canSelectDirectories, a file only while it exists and passes the
    // filter, so chosenFiles can be empty although rows are selected.
    juce::Array<juce::File> chosen;
    for (int i = 0; i < listComponent->getNumSelectedFiles(); ++i)
    {
        const auto file = listComponent->getSelectedFile (i);
        const bool folder = file.isDirectory();
        if ((folder && has (flags, Flags::canSelectDirectories)) ||
            (!folder && has (flags, Flags::canSelectFiles) && file.existsAsFile() && isFileSuitable (file)))
            chosen.add (file);
    }

    // Stored before the calls, so that the listeners find the new choice.
    chosenFiles = chosen;
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [] (juce::FileBrowserListener& l) { l.selectionChanged(); });
}

void TovinFileBrowser::fileClicked (const juce::File& file, const juce::MouseEvent& event)
{
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [&] (juce::FileBrowserListener& l) { l.fileClicked (file, event); });
}

void TovinFileBrowser::fileDoubleClicked (const juce::File& file)
{
    if (file.isDirectory())
    {
        // Opening a folder reaches the listeners as a root change, not as a double click.
        setRoot (file);
    }
    else
    {
        juce::Component::BailOutChecker checker (this);
        listeners.callChecked (checker, [&] (juce::FileBrowserListener& l) { l.fileDoubleClicked (file); });
    }
    savedSelection.clear();
}

void TovinFileBrowser::buttonClicked (juce::Button* button)
{
    if (button == &goUpButton)
        goUp();
    else if (button == &pathButton)
        openFolderDialog();
    else if (button == &exitMultiSelectButton)
        setMultiSelectMode (false);
}

//==============================================================================
void TovinFileBrowser::openFolderDialog()
{
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    const juce::File start (documents.exists() ? documents : juce::File ("/"));
    // The dialog is asynchronous and may outlast this browser; the answer is then dropped.
    juce::Component::SafePointer<TovinFileBrowser> safe (this);
    auto done = [safe] (const juce::File& picked)
    {
        if (safe != nullptr)
            safe->folderPicked (picked);
    };

    if (services.chooseFolder)
    {
        services.chooseFolder (*this, start, done);
        return;
    }

    // Held as a member because the chooser must live until its callback has run.
    folderChooser = std::make_unique<juce::FileChooser> ("Open File", start, "*.wav", true, false, this);
    folderChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                [done] (const juce::FileChooser& chooser) { done (chooser.getResult()); });
}

void TovinFileBrowser::folderPicked (const juce::File& picked)
{
    // A cancelled dialog gives an empty path, which leaves the folder as it is.
    if (picked.getFullPathName().isNotEmpty() && picked.exists())
    {
        topLevelDirectory = picked;
        setRoot (picked);
        remembered.saveTopLevel (picked);
    }
    fileList->refresh();
}

void TovinFileBrowser::checkForeground()
{
    // Polled by foregroundTimer. Only the change to the front refreshes the list, so files changed
    // meanwhile in another program show up.
    const bool active = services.isProcessInFront();
    if (active == wasProcessActive)
        return;

    wasProcessActive = active;
    if (active)
        fileList->refresh();
}

//==============================================================================
bool TovinFileBrowser::isInsideList (const juce::Component* component) const
{
    return component == listComponent.get() || listComponent->isParentOf (component);
}

bool TovinFileBrowser::isOnScrollBar (const juce::Component* component) const
{
    const auto& bar = listComponent->getVerticalScrollBar();
    return component == &bar || bar.isParentOf (component);
}

void TovinFileBrowser::mouseDown (const juce::MouseEvent& event)
{
    if (!isInsideList (event.eventComponent) || isOnScrollBar (event.eventComponent))
        return;

    // The event may come from a row, so its position is converted to the list's coordinates first.
    // A negative row means empty space, where a press clears the selection and no drag can start.
    const auto inList = event.getEventRelativeTo (listComponent.get()).getPosition();
    if (listComponent->getRowContainingPosition (inList.x, inList.y) < 0)
    {
        savedSelection.clear();
        chosenFiles.clear();
        listComponent->deselectAllRows();
        dragTimer->stop();
    }
    else
    {
        dragTimer->start (dragCheckMs);
        // Screen positions stay comparable when later events come from another component.
        pressPoint = currentPoint = event.getScreenPosition();
    }
    // Started for a press on empty space too, so a long press there also toggles the mode.
    longPressTimer->start (longPressMs);
}

void TovinFileBrowser::mouseDrag (const juce::MouseEvent& event)
{
    // Only records the point; prepareDrag compares it with pressPoint when dragTimer fires.
    if (isInsideList (event.eventComponent))
        currentPoint = event.getScreenPosition();
}

void TovinFileBrowser::mouseUp (const juce::MouseEvent& event)
{
    if (!isInsideList (event.eventComponent))
        return;

    dragReady = false;
    dragTimer->stop();
    longPressTimer->stop();
    // Kept so that prepareDrag can select these rows again when a drag begins in multi-select
    // mode.
    savedSelection = listComponent->getSelectedRows();
}

void TovinFileBrowser::prepareDrag()
{
    // Each axis is tested by itself: if dragDistance were 10, a move of (4, 11) would start a drag
    // and (10, 10) would not. Until then the timer keeps running.
    const auto moved = currentPoint - pressPoint;
    if (std::abs (moved.x) <= dragDistance && std::abs (moved.y) <= dragDistance)
        return;

    int x = 0, y = 0;
    if (multiSelectMode && !savedSelection.isEmpty())
    {
        // The list may have shrunk since the rows were saved: of rows 2, 5 and 9 in a list of 6
        // files, only 2 and 5 are selected again.
        juce::SparseSet<int> rows;
        for (int i = 0; i < savedSelection.size(); ++i)
            if (savedSelection[i] < fileList->getNumFiles())
                rows.addRange ({ savedSelection[i], savedSelection[i] + 1 });
        listComponent->setSelectedRows (rows, juce::sendNotification);
        // Rebuilds chosenFiles from the restored rows before dragReady is decided from it.
        selectionChanged();
        dragImage = listComponent->createSnapshotOfRows (rows, x, y);
    }
    else
    {
        dragImage = listComponent->createSnapshotOfRows (listComponent->getSelectedRows(), x, y);
    }

    dragReady = !chosenFiles.isEmpty();
    dragTimer->stop();
    // A long press must not toggle the mode in the middle of a drag.
    longPressTimer->stop();
}

void TovinFileBrowser::setMultiSelectMode (bool on)
{
    savedSelection.clear();
    multiSelectMode = on;
    listComponent->setClickingTogglesRowSelection (on);
    // Stopped so that one long hold toggles the mode only once.
    longPressTimer->stop();
    multiSelectOverlay.setVisible (on);
    exitMultiSelectButton.setVisible (on);

    if (!on)
    {
        // Leaving the mode with several files chosen keeps just the first selected row;
        // selectionChanged then brings chosenFiles into line and tells the listeners.
        if (chosenFiles.size() > 1)
            listComponent->selectRow (listComponent->getSelectedRow (0));
        selectionChanged();
    }
}

bool TovinFileBrowser::keyPressed (const juce::KeyPress& key)
{
    // Command+H on macOS, or Ctrl+H elsewhere, shows or hides hidden files; for other keys, false
    // lets the key travel on.
    if (key.getModifiers().isCommandDown() && (key.getKeyCode() == 'H' || key.getKeyCode() == 'h'))
    {
        fileList->setIgnoresHiddenFiles (!fileList->ignoresHiddenFiles());
        fileList->refresh();
        return true;
    }
    return false;
}

void TovinFileBrowser::resized()
{
    const int w = getWidth(), h = getHeight();
    const bool small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    // The top bar takes a fifth of the height in the small layout, otherwise an eleventh: 550
    // pixels give 110 or 50.
    const int top = juce::jmin (h, small ? h / 5 : h / 11);

    goUpButton.setBounds (0, 0, w / 8, top);
    // Taking the rest of the width absorbs the rounding: at 403 pixels the up button gets 50 and
    // the path 353.
    pathButton.setBounds (w / 8, 0, w - w / 8, top);
    listComponent->setBounds (0, top, w, h - top);
    multiSelectOverlay.setBounds (0, top, w, h - top);
    // Sits one pixel inside the list's top right corner, within the overlay's outline.
    exitMultiSelectButton.setBounds (w - 31, top + 1, 30, 30);
}
