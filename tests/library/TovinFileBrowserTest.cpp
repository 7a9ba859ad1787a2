// The sample file browser: changing folders, going up, the remembered-folders file, the folder
// dialog, the foreground rescan, and the long press, multi-select and drag preparation on driven
// timers.

#include "library/TovinFileBrowser.h"
#include "library/WavFileFilter.h"
#include "support/ManualClock.h"
#include "support/MessagePump.h"
#include "support/TemporaryRoot.h"
#include "support/gui/AudioFiles.h"
#include "support/gui/MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
// The path button shows the folder's name between two separators, so the expected texts are built
// with the platform's own.
const auto sep = juce::File::getSeparatorString();

/** A folder tree of sounds: "sounds" with three WAV files, a text file and a sub-folder "kicks". */
struct SoundFolders
{
    // Runs after the member initialisers below, so the paths are already set. The text file is
    // there to be filtered out of the listing.
    SoundFolders()
    {
        sounds.createDirectory();
        kicks.createDirectory();
        for (const auto* name : { "a.wav", "b.wav", "c.wav" })
            AudioFiles::write (sounds.getChildFile (name), { 44100.0, 1, 16, 100 });
        sounds.getChildFile ("notes.txt").replaceWithText ("not a sound");
    }

    // Must stay the first member: sounds is built from root.folder and kicks from sounds, and
    // members are initialised in the order they are declared.
    TemporaryRoot root { "vaz_browser_" };
    juce::File sounds = root.folder.getChildFile ("sounds");
    juce::File kicks = sounds.getChildFile ("kicks");
};

// Records each root the browser reports, in order, so that a test can check the sequence of folder
// changes as well as the final one.
struct BrowserListener final : juce::FileBrowserListener
{
    void selectionChanged() override { ++selections; }
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override {}
    void browserRootChanged (const juce::File& folder) override { roots.add (folder); }

    int selections = 0;
    juce::Array<juce::File> roots;
};

// Holds a browser together with everything it depends on, and stands in for the user. Time moves
// only through clock, the folder dialog answers with picked, inFront plays the app's state, and
// mouse events go straight to the browser's handlers. Tests set these members, advance the clock
// or pump messages, and then look at the browser.
struct BrowserRig
{
    /** A browser on `start`; with `remembered`, the remembered-folders file names it first. */
    explicit BrowserRig (const juce::File& start, const juce::File& remembered = {})
    {
        // Saved before the browser is built, because the browser picks its starting folder during
        // construction.
        if (remembered != juce::File())
            RememberedFolders (data).saveLastUsed (remembered);
        browser = std::make_unique<TovinFileBrowser> (5, start, &filter, services);
        // The list only makes components for rows in view, so without a size pressRow would find
        // none.
        browser->setBounds (0, 0, 400, 600);
        // Added after construction, so the starting folder is not among the recorded roots.
        browser->addListener (&listener);
        waitForScan();
    }

    // Folders are scanned on a background thread. This pumps messages until loading ends, then
    // delivers those still queued, so that the list has heard of the new contents. Call it after
    // each change of folder and before reading rows.
    void waitForScan()
    {
        EXPECT_TRUE (pumpMessagesUntil ([this] { return !browser->getContents().isStillLoading(); }));
        pumpPendingMessages();
    }

    // Sorted without regard to case, so expectations do not depend on the order the browser shows
    // or the disk returns.
    juce::StringArray listed() const
    {
        juce::StringArray names;
        for (int i = 0; i < browser->getContents().getNumFiles(); ++i)
            names.add (browser->getContents().getFile (i).getFileName());
        names.sort (true);
        return names;
    }

    // Gives -1 when the name is not listed. Rows can move after a rescan, so look the row up again
    // rather than keep it.
    int rowOf (const juce::String& name)
    {
        for (int i = 0; i < browser->getContents().getNumFiles(); ++i)
            if (browser->getContents().getFile (i).getFileName() == name)
                return i;
        return -1;
    }

    /** A press on the row's component, then drags by `moves` (pixels), as the list reports them. */
    void pressRow (int row)
    {
        auto& list = browser->getList();
        // Brings the list's rows up to date with the scanned contents before asking for one of
        // their components.
        list.updateContent();
        auto* rowComponent = list.getComponentForRowNumber (row);
        // A failed ASSERT leaves only this function, not the test that called it; pressed then
        // keeps its former value.
        ASSERT_NE (rowComponent, nullptr);
        pressed = rowComponent;
        browser->mouseDown (mouseEventAt (*rowComponent, { 10.0f, 10.0f }));
    }

    // Needs an earlier pressRow, whose component it reuses. The offsets count from the press point
    // (10, 10), not from the previous drag.
    void dragBy (int dx, int dy)
    {
        browser->mouseDrag (mouseEventAt (*pressed, { 10.0f + (float) dx, 10.0f + (float) dy },
                                          juce::ModifierKeys::leftButtonModifier, juce::Point<float> { 10.0f, 10.0f },
                                          true));
    }

    void release() { browser->mouseUp (mouseEventAt (*pressed, { 10.0f, 10.0f }, {})); }

    ManualClock clock;
    TemporaryRoot data { "vaz_browser_data_" };
    bool inFront = true;
    juce::File picked;
    TovinFileBrowser::Services services { clock, [this] { return inFront; },
                                          [this] (juce::Component&, const juce::File&,
                                                  std::function<void (const juce::File&)> done) { done (picked); },
                                          data };
    WavFileFilter filter;
    BrowserListener listener;
    // Declared after the clock, data, services, filter and listener. Members are destroyed in
    // reverse, so the browser goes first, while everything it points to still exists.
    std::unique_ptr<TovinFileBrowser> browser;
    juce::Component* pressed = nullptr;
};

// Gives null when the file is missing or does not parse, which lets a test check that nothing has
// been saved yet.
std::unique_ptr<juce::XmlElement> rememberedIn (const TemporaryRoot& data)
{
    return juce::parseXML (RememberedFolders (data).getFile());
}
} // namespace

TEST (TovinFileBrowser, ListsSubFoldersAndSuitableFilesAndMovesBetweenFolders)
{
    SoundFolders folders;
    BrowserRig rig (folders.sounds);

    EXPECT_EQ (rig.listed(), (juce::StringArray { "a.wav", "b.wav", "c.wav", "kicks" }));
    EXPECT_EQ (rig.browser->getPathButton().getButtonText(), sep + "sounds" + sep);
    EXPECT_TRUE (rig.browser->getGoUpButton().isEnabled());
    EXPECT_FALSE (rememberedIn (rig.data)) << "nothing saved before the folder changes";

    // Setting a root starts a new scan and also saves the folder as the last used one. The file
    // checked below names sounds, because going up saved again.
    rig.browser->setRoot (folders.kicks);
    rig.waitForScan();
    EXPECT_EQ (rig.browser->getPathButton().getButtonText(), sep + "kicks" + sep);
    EXPECT_TRUE (rig.listed().isEmpty());

    rig.browser->goUp();
    rig.waitForScan();
    EXPECT_EQ (rig.browser->getRoot(), folders.sounds);
    EXPECT_EQ (rig.listener.roots, (juce::Array<juce::File> { folders.kicks, folders.sounds }));

    const auto saved = rememberedIn (rig.data);
    ASSERT_TRUE (saved);
    EXPECT_EQ (saved->getTagName(), "RhythmFileBrowser");
    EXPECT_EQ (saved->getStringAttribute ("lastUsedDir"), folders.sounds.getFullPathName());
    // An attribute that is absent also reads as an empty string. Changing folders must not set the
    // top-level folder; only picking one in the dialog does.
    EXPECT_EQ (saved->getStringAttribute ("topLevelDir"), "");

    // The file system's root: nothing above it.
    rig.browser->setRoot (juce::File ("/"));
    EXPECT_EQ (rig.browser->getPathButton().getButtonText(), "/");
    EXPECT_FALSE (rig.browser->getGoUpButton().isEnabled());
    // Going up from the top must leave the root as it is, even when called directly and not
    // through the disabled button.
    rig.browser->goUp();
    EXPECT_EQ (rig.browser->getRoot(), juce::File ("/"));
}

TEST (TovinFileBrowser, StartsInTheRememberedFolderAndSavesThePickedFolderBesideIt)
{
    SoundFolders folders;
    // The remembered folder wins over the start folder passed in.
    BrowserRig rig (folders.root.folder, folders.kicks);
    EXPECT_EQ (rig.browser->getRoot(), folders.kicks);

    // Picking the folder already shown saves only the top-level folder.
    rig.picked = folders.sounds;
    rig.browser->getPathButton().triggerClick();
    // triggerClick only posts the click, so nothing has happened until the messages are pumped.
    ASSERT_TRUE (pumpPostedMessages());
    EXPECT_EQ (rig.browser->getRoot(), folders.sounds);
    rig.browser->getPathButton().triggerClick();
    ASSERT_TRUE (pumpPostedMessages());
    const auto saved = rememberedIn (rig.data);
    ASSERT_TRUE (saved);
    EXPECT_EQ (saved->getStringAttribute ("topLevelDir"), folders.sounds.getFullPathName());
    EXPECT_EQ (saved->getStringAttribute ("lastUsedDir"), folders.sounds.getFullPathName());

    // A cancelled dialog changes nothing.
    rig.picked = juce::File();
    rig.browser->getPathButton().triggerClick();
    ASSERT_TRUE (pumpPostedMessages());
    EXPECT_EQ (rig.browser->getRoot(), folders.sounds);

    // A remembered folder that has gone still becomes the root, and lists nothing.
    folders.kicks.deleteRecursively();
    BrowserRig gone (folders.root.folder, folders.kicks);
    EXPECT_EQ (gone.browser->getRoot(), folders.kicks);
    EXPECT_TRUE (gone.listed().isEmpty());
}

TEST (RememberedFolders, EverySaveLeavesAValidFileWhateverWasThere)
{
    struct Case
    {
        const char* name;
        const char* before; // null: no file
        // The topLevelDir expected after saving a new last used folder. It survives only from a
        // file that could be read.
        const char* keptTopLevel;
        // The root tag expected after saving: the old one is kept if the file was readable,
        // otherwise a new RhythmFileBrowser element is started.
        const char* element;
    };
    const Case cases[] = {
        { "missing", nullptr, "", "RhythmFileBrowser" },
        { "valid", "<Saved topLevelDir=\"/picked\" lastUsedDir=\"/old\" other=\"x\"/>", "/picked", "Saved" },
        { "not parsing", "half a file: <Rhythm", "", "RhythmFileBrowser" },
        { "empty", "", "", "RhythmFileBrowser" },
        // The framework's parser never returns from a processing instruction after text inside an element.
        { "processing instruction inside", "<Saved topLevelDir=\"/picked\" lastUsedDir=\"/old\">a<?x?>b</Saved>", "",
          "RhythmFileBrowser" },
        // The framework's text functions overrun bytes that are not UTF-8 when they look past a declaration.
        { "not UTF-8", "<?xml version=\"1.0\"?>\r\n<Saved topLevelDir=\"/p\xC0\x80\" lastUsedDir=\"/old\"/>", "",
          "RhythmFileBrowser" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryRoot data;
        const RememberedFolders remembered (data);
        if (c.before != nullptr)
        {
            // The file lives in a sub-folder that does not exist yet in a fresh root, so it has to
            // be made before writing.
            remembered.getFile().getParentDirectory().createDirectory();
            // Written as raw bytes, so the row with C0 80 reaches the disk unchanged. The empty
            // row writes a file of zero length, which is a different case from no file.
            remembered.getFile().replaceWithData (c.before, std::strlen (c.before));
        }
        // Only the valid row can be read beforehand; each of the others must give no value, not a
        // partial one.
        EXPECT_EQ (remembered.readLastUsed().has_value(), juce::String (c.name) == "valid");

        remembered.saveLastUsed (data.folder);

        const auto saved = juce::parseXML (remembered.getFile());
        ASSERT_TRUE (saved);
        EXPECT_EQ (saved->getTagName(), c.element);
        EXPECT_EQ (saved->getStringAttribute ("topLevelDir"), c.keptTopLevel);
        EXPECT_EQ (saved->getStringAttribute ("lastUsedDir"), data.folder.getFullPathName());
        EXPECT_EQ (remembered.readLastUsed(), data.folder.getFullPathName());
        // Exactly one file may remain in the folder, the saved one itself.
        EXPECT_EQ (data.folder.getChildFile ("TovinApp")
                       .findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no)
                       .size(),
                   1)
            << "no temporary file is left behind";
    }
}

TEST (TovinFileBrowser, ALongPressTogglesMultiSelectAndASecondTurnsItOff)
{
    SoundFolders folders;
    BrowserRig rig (folders.sounds);
    const int row = rig.rowOf ("a.wav");

    // The first round turns multi-select on and the second turns it off, so before each press
    // completes the mode is the opposite of the expected one.
    for (const bool expected : { true, false })
    {
        rig.pressRow (row);
        // One millisecond short of the limit nothing may change; the single millisecond added next
        // must be enough. This pins the exact delay.
        rig.clock.advance (TovinFileBrowser::longPressMs - 1);
        EXPECT_NE (rig.browser->isMultiSelectMode(), expected) << "not yet";
        rig.clock.advance (1);
        EXPECT_EQ (rig.browser->isMultiSelectMode(), expected);
        EXPECT_EQ (rig.browser->getMultiSelectOverlay().isVisible(), expected);
        rig.release();
    }

    // A press released early toggles nothing.
    rig.pressRow (row);
    // Relies on longPressMs being longer than 1000. After the release, more time passes to show
    // that the timer was stopped.
    rig.clock.advance (1000);
    rig.release();
    rig.clock.advance (1000);
    EXPECT_FALSE (rig.browser->isMultiSelectMode());
}

TEST (TovinFileBrowser, LeavingMultiSelectKeepsOnlyTheFirstChosenFile)
{
    SoundFolders folders;
    BrowserRig rig (folders.sounds);
    rig.browser->setMultiSelectMode (true);

    auto& list = rig.browser->getList();
    // The last false keeps the rows already selected, so the selection grows to four rows, of
    // which the folder is not counted as chosen.
    for (const auto* name : { "a.wav", "b.wav", "c.wav", "kicks" })
        list.selectRow (rig.rowOf (name), false, false);
    EXPECT_EQ (rig.browser->getChosenFiles().size(), 3) << "folders are not chosen when only files can be";

    rig.browser->setMultiSelectMode (false);
    ASSERT_EQ (rig.browser->getChosenFiles().size(), 1);
    // Compared with the list's own first selected file, not with a name, because the rows' order
    // is not fixed here.
    EXPECT_EQ (rig.browser->getChosenFiles()[0], list.getSelectedFile (0));
}

TEST (TovinFileBrowser, ADragIsReadyOnlyPastThirtyPixelsAndWithSomethingChosen)
{
    struct Case
    {
        const char* name;
        int dx, dy;
        bool choose;
        bool ready;
    };
    // Each axis is measured by itself, whatever its sign. The first row moves about 42 pixels in a
    // straight line but only 30 along either axis, so it is not ready; 31 to the left is.
    const Case cases[] = {
        { "30 pixels across", 30, 30, true, false },
        { "31 pixels down", 0, 31, true, true },
        { "31 pixels left", -31, 0, true, true },
        { "nothing chosen", 0, 40, false, false },
    };

    SoundFolders folders;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new rig for each row, so no selection, timer or multi-select state carries over.
        BrowserRig rig (folders.sounds);
        if (c.choose)
            rig.browser->getList().selectRow (rig.rowOf ("b.wav"));

        rig.pressRow (rig.rowOf ("b.wav"));
        rig.dragBy (c.dx, c.dy);
        // Readiness is decided when the drag check timer fires, not in mouseDrag itself, so the
        // clock has to move first.
        rig.clock.advance (TovinFileBrowser::dragCheckMs);
        EXPECT_EQ (rig.browser->isDragReady(), c.ready);

        // A prepared drag cancels the long press; an unprepared one does not.
        rig.clock.advance (TovinFileBrowser::longPressMs);
        // Only the first row has dx 30, so only there does the long press still toggle. The row
        // with nothing chosen is not ready either, yet its 40 pixels are enough to stop the
        // toggle.
        EXPECT_EQ (rig.browser->isMultiSelectMode(), c.dx == 30);
        EXPECT_TRUE (!c.ready || rig.browser->getDragImage().getImage().isValid());

        rig.release();
        // Releasing ends the prepared state, so the next press starts afresh.
        EXPECT_FALSE (rig.browser->isDragReady());
    }
}

TEST (TovinFileBrowser, APressOnTheScrollBarStartsNoTimer)
{
    SoundFolders folders;
    BrowserRig rig (folders.sounds);
    auto& bar = rig.browser->getVerticalScrollBar();
    // The event names the scroll bar as its component, which is how the browser can tell it from a
    // press on a row. Twice the long press time then passes without a toggle.
    rig.browser->mouseDown (mouseEventAt (bar, { 2.0f, 2.0f }));
    rig.clock.advance (TovinFileBrowser::longPressMs * 2);
    EXPECT_FALSE (rig.browser->isMultiSelectMode());
}

TEST (TovinFileBrowser, ReturningToTheForegroundRescansTheFolder)
{
    SoundFolders folders;
    BrowserRig rig (folders.sounds);
    // Written after the first scan, so the file can only appear through a rescan.
    AudioFiles::write (folders.sounds.getChildFile ("d.wav"), { 44100.0, 1, 16, 100 });

    rig.clock.advance (TovinFileBrowser::foregroundCheckMs);
    rig.waitForScan();
    EXPECT_FALSE (rig.listed().contains ("d.wav")) << "still in front: no rescan";

    rig.inFront = false;
    // The browser learns of the app's state only at these checks. One must see it in the
    // background and a later one in front again; without this step the change would go unnoticed.
    rig.clock.advance (TovinFileBrowser::foregroundCheckMs);
    rig.inFront = true;
    rig.clock.advance (TovinFileBrowser::foregroundCheckMs);
    rig.waitForScan();
    // The rescan runs in the background, so this waits for the file itself to turn up in the
    // listing.
    EXPECT_TRUE (pumpMessagesUntil ([&] { return rig.listed().contains ("d.wav"); }));
}

TEST (TovinFileBrowser, ControlHShowsHiddenFilesAndASecondHidesThemAgain)
{
    SoundFolders folders;
    // Exists before the browser's first scan, so its absence from the first listing is due to its
    // being hidden, not to its being new.
    AudioFiles::write (folders.sounds.getChildFile (".hidden.wav"), { 44100.0, 1, 16, 100 });
    BrowserRig rig (folders.sounds);
    EXPECT_FALSE (rig.listed().contains (".hidden.wav"));

    for (const bool shown : { true, false })
    {
        // True means the key was used. JUCE's commandModifier is Ctrl, except on Apple's desktop
        // system, where it is Cmd.
        EXPECT_TRUE (rig.browser->keyPressed (juce::KeyPress ('h', juce::ModifierKeys::commandModifier, 0)));
        rig.waitForScan();
        EXPECT_EQ (rig.listed().contains (".hidden.wav"), shown);
    }
    // Without the modifier the key is not consumed and stays free for others.
    EXPECT_FALSE (rig.browser->keyPressed (juce::KeyPress ('h')));
}
