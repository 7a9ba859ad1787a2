/*
 * Builds a board of controls from a layout table and saves a picture of it for each look.
 * writeGallery installs the default look, fills a temporary folder for the file browser, then for
 * each look creates a new Board, lets the message loop run, takes the snapshot and writes it out.
 * Board makes its children in the constructor and places them in resized() from the same table
 * rows. Layout data is held by reference throughout, so it must outlive the boards. The default
 * look and the typeface cache are global, which is why both are reset at the end.
 */
#include "tests/editor/lookandfeel/GalleryBoard.h"

#include "support/MessagePump.h"
#include "support/gui/Pictures.h"

#include <gtest/gtest.h>

namespace Gallery
{
namespace
{
/** An open popup menu's rows, drawn straight through the look. */
class MenuPreview : public juce::Component
{
public:
    explicit MenuPreview (const MenuLayout& layoutToUse)
        : layout (layoutToUse)
    {
    }

    void paint (juce::Graphics& g) override
    {
        auto& laf = getLookAndFeel();
        laf.drawPopupMenuBackground (g, getWidth(), getHeight());

        // Both are in-out arguments: the look may replace them, and the starting values stand if
        // it does not. The rows below use the returned height but take their width from the
        // component.
        int width = getWidth(), rowHeight = juce::jmax (0, layout.standardHeight);
        laf.getIdealPopupMenuItemSize ("Item", false, layout.standardHeight, width, rowHeight);

        auto y = layout.top;
        for (const auto& row : layout.rows)
        {
            // With a separator height of 0, separators are as tall as the other rows.
            const auto height = row.separator && layout.separatorHeight > 0 ? layout.separatorHeight : rowHeight;
            laf.drawPopupMenuItem (g, { layout.inset, y, getWidth() - 2 * layout.inset, height }, row.separator,
                                   row.active, row.highlighted, row.ticked, row.subMenu, row.text, row.shortcut,
                                   nullptr, nullptr);
            y += height;
        }
    }

private:
    const MenuLayout& layout;
};

// One of each control, as children of a plain component. The table must list at least six buttons,
// since the constructor gives the first six their states by index.
class Board : public juce::Component
{
public:
    Board (const Layout& layoutToUse, const juce::File& folder)
        : layout (layoutToUse)
        , window (layout.windowTitle != nullptr ? layout.windowTitle : "", juce::Colour (0xff2b2b2b),
                  juce::DocumentWindow::allButtons, false)
        , browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles, folder, nullptr,
                   nullptr)
        , menu (layout.menuLayout)
        , progress (layout.progress)
        , bar (progress)
        , spinner (busy)
    {
        // The window is constructed either way, but without a title it is never made visible and
        // so stays out of the picture. It is kept off the desktop (the false above) so that it can
        // be drawn as a child.
        if (layout.windowTitle != nullptr)
        {
            window.setTitleBarHeight (30);
            addAndMakeVisible (window);
        }

        for (const auto& row : layout.buttons)
            addAndMakeVisible (buttons.add (new juce::TextButton (row.caption)));
        buttons[1]->setClickingTogglesState (true);
        buttons[1]->setToggleState (true, juce::dontSendNotification);
        buttons[2]->setConnectedEdges (juce::Button::ConnectedOnRight);
        buttons[3]->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        buttons[4]->setConnectedEdges (juce::Button::ConnectedOnLeft);
        buttons[5]->setEnabled (false);

        for (const auto& row : layout.sliders)
        {
            auto* slider = sliders.add (new juce::Slider (row.style, juce::Slider::NoTextBox));
            // The range comes first because a slider limits its values to the range it has at that
            // moment.
            slider->setRange (row.min, row.max, row.step);
            slider->setComponentID (row.id);
            if (row.style == juce::Slider::TwoValueHorizontal)
                slider->setMinAndMaxValues (row.value, row.upper, juce::dontSendNotification);
            else
                slider->setValue (row.value, juce::dontSendNotification);
            addAndMakeVisible (slider);
        }

        // Item ids start at 1, as a combo box takes 0 to mean that nothing is selected.
        combo.addItemList (layout.comboItems, 1);
        combo.setSelectedId (1, juce::dontSendNotification);
        addAndMakeVisible (combo);
        addAndMakeVisible (menu);

        editor.setText (layout.editorText);
        addAndMakeVisible (editor);
        label.setText (layout.labelText, juce::dontSendNotification);
        addAndMakeVisible (label);

        // Limits go before the current range, which the scroll bar fits inside them: 32 to 96
        // within 0 to 128 gives a thumb half the track long.
        horizontal.setRangeLimits (0.0, 128.0);
        horizontal.setCurrentRange (layout.horizontalRange);
        vertical.setRangeLimits (0.0, 128.0);
        vertical.setCurrentRange (layout.verticalRange);
        addAndMakeVisible (horizontal);
        addAndMakeVisible (vertical);

        addAndMakeVisible (bar);
        addAndMakeVisible (spinner);
        addAndMakeVisible (browser);
        // Must stay last: it triggers resized(), which reaches for the buttons and sliders added
        // above.
        setSize (layout.size.getWidth(), layout.size.getHeight());
    }

    void paint (juce::Graphics& g) override
    {
        // The look is asked at paint time, because it is set on the board only after construction.
        g.fillAll (
            layout.background.value_or (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId)));
    }

    void resized() override
    {
        window.setBounds (layout.window);
        // Row i belongs to child i, since the constructor added them in table order.
        for (size_t i = 0; i < layout.buttons.size(); ++i)
            buttons[(int) i]->setBounds (layout.buttons[i].bounds);
        for (size_t i = 0; i < layout.sliders.size(); ++i)
            sliders[(int) i]->setBounds (layout.sliders[i].bounds);

        combo.setBounds (layout.combo);
        menu.setBounds (layout.menu);
        editor.setBounds (layout.editor);
        label.setBounds (layout.label);
        horizontal.setBounds (layout.horizontal);
        vertical.setBounds (layout.vertical);
        bar.setBounds (layout.bar);
        spinner.setBounds (layout.spinner);
        browser.setBounds (layout.browser);
    }

private:
    const Layout& layout;
    juce::DocumentWindow window;
    juce::FileBrowserComponent browser;
    juce::OwnedArray<juce::TextButton> buttons;
    juce::OwnedArray<juce::Slider> sliders;
    juce::ComboBox combo;
    MenuPreview menu;
    juce::TextEditor editor;
    juce::Label label;
    juce::ScrollBar horizontal { false }, vertical { true };
    // The progress bars keep references to these two, so they are declared first, and the layout's
    // constant value is copied. A value below 0 makes a bar draw its busy state.
    double progress, busy = -1.0;
    juce::ProgressBar bar, spinner;
};

// Deletes whatever already has this name in the temporary directory, so leftovers of an earlier
// run do not show up in the file list.
juce::File makeFolder (const Folder& wanted)
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (wanted.name);
    folder.deleteRecursively();
    for (auto* name : wanted.subFolders)
        folder.getChildFile (name).createDirectory();
    for (const auto& [name, text] : wanted.files)
        folder.getChildFile (name).replaceWithText (text);
    return folder;
}
} // namespace

void writeGallery (juce::LookAndFeel& defaultLook, const Layout& layout, const Folder& folderContents,
                   const std::vector<Look>& looks)
{
    juce::LookAndFeel::setDefaultLookAndFeel (&defaultLook);
    // Faces resolved under an earlier default look stay cached until cleared.
    juce::Typeface::clearTypefaceCache();

    const auto folder = makeFolder (folderContents);
    const auto outFolder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                               .getParentDirectory()
                               .getChildFile ("lookandfeel-gallery");
    outFolder.createDirectory();

    for (const auto& look : looks)
    {
        // Declared before the board so that the look outlives it. A look without a maker, or whose
        // maker returns null, is drawn with the default look.
        auto own = look.make != nullptr ? look.make() : nullptr;
        Board board (layout, folder);
        board.setLookAndFeel (own != nullptr ? own.get() : &defaultLook);

        // The file list fills on a background thread; give it a moment, in short steps.
        for (int i = 0; i < 10; ++i)
            pumpMessagesFor (30);

        const auto picture = snapshotOf (board);
        // An expectation rather than an assertion: after a failed write the other looks are still
        // drawn and the clean-up below still runs.
        EXPECT_TRUE (Pictures::write (picture, outFolder.getChildFile (juce::String (look.name) + ".png")))
            << look.name;
        // Detach the look while it still exists; it is destroyed at the end of this pass.
        board.setLookAndFeel (nullptr);
    }

    folder.deleteRecursively();
    // The caller owns the default look, so the global pointer must not outlast this call. Clearing
    // the cache again keeps its typefaces from later tests.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}
} // namespace Gallery
