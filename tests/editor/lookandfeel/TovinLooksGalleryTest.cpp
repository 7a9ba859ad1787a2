// The gallery of the two Tovin looks: one PNG each, with a title bar of window buttons, buttons,
// sliders, combo box, popup rows, text editor, scroll bars, progress bars and file browser.

#include "editor/lookandfeel/TovinGlobalLookAndFeel.h"
#include "editor/lookandfeel/TovinLookAndFeel.h"
#include "editor/lookandfeel/TovinRhythmLookAndFeel.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** An open popup menu's rows, drawn straight through the look. */
class MenuRows : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        auto& laf = getLookAndFeel();
        laf.drawPopupMenuBackground (g, getWidth(), getHeight());

        int width = getWidth(), rowHeight = 0;
        laf.getIdealPopupMenuItemSize ("Pattern", false, -1, width, rowHeight);

        const struct
        {
            const char* text;
            bool separator, active, highlighted, ticked, subMenu;
            const char* shortcut;
        } rows[] = { { "Load pattern", false, true, false, false, false, "" },
                     { "Save pattern", false, true, true, false, false, "Ctrl+S" },
                     { "Swing", false, true, false, true, false, "" },
                     { "", true, true, false, false, false, "" },
                     { "Kits", false, true, false, false, true, "" },
                     { "Clear (empty)", false, false, false, false, false, "" } };

        auto y = 1;
        for (const auto& row : rows)
        {
            const auto height = row.separator ? 8 : rowHeight;
            laf.drawPopupMenuItem (g, { 1, y, getWidth() - 2, height }, row.separator, row.active, row.highlighted,
                                   row.ticked, row.subMenu, row.text, row.shortcut, nullptr, nullptr);
            y += height;
        }
    }
};

class GalleryBoard : public juce::Component
{
public:
    explicit GalleryBoard (const juce::File& folder)
        : window ("Tovin editor", juce::Colour (0xff2b2b2b), juce::DocumentWindow::allButtons, false)
        , browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles, folder, nullptr,
                   nullptr)
        , bar (progress)
        , busy (spinner)
    {
        window.setTitleBarHeight (30);
        addAndMakeVisible (window);

        for (auto* caption : { "Init", "Voice", "Osc", "Filter", "Amp", "Disabled" })
            addAndMakeVisible (buttons.add (new juce::TextButton (caption)));
        buttons[1]->setToggleState (true, juce::dontSendNotification);
        buttons[2]->setConnectedEdges (juce::Button::ConnectedOnRight);
        buttons[3]->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        buttons[4]->setConnectedEdges (juce::Button::ConnectedOnLeft);
        buttons[5]->setEnabled (false);

        addSlider (juce::Slider::RotaryHorizontalVerticalDrag, 0, 127, 90, "");
        addSlider (juce::Slider::RotaryHorizontalVerticalDrag, -64, 63, 20, "");
        addSlider (juce::Slider::LinearBar, 0, 127, 50, "");
        addSlider (juce::Slider::LinearBar, -64, 63, -30, "MID");
        addSlider (juce::Slider::LinearBarVertical, -64, 63, 35, "MID");
        addSlider (juce::Slider::LinearBarVertical, 0, 127, 40, "");
        addSlider (juce::Slider::LinearHorizontal, 0, 127, 70, "");
        addSlider (juce::Slider::TwoValueHorizontal, 0, 127, 0, "");

        combo.addItemList ({ "Sawtooth", "Square", "Noise" }, 1);
        combo.setSelectedId (1, juce::dontSendNotification);
        addAndMakeVisible (combo);
        addAndMakeVisible (menu);

        editor.setText ("Kit 07");
        addAndMakeVisible (editor);
        label.setText ("Decay", juce::dontSendNotification);
        addAndMakeVisible (label);

        horizontal.setRangeLimits (0.0, 128.0);
        horizontal.setCurrentRange (36.0, 24.0);
        vertical.setRangeLimits (0.0, 128.0);
        vertical.setCurrentRange (60.0, 30.0);
        addAndMakeVisible (horizontal);
        addAndMakeVisible (vertical);

        addAndMakeVisible (bar);
        addAndMakeVisible (busy);
        addAndMakeVisible (browser);
        setSize (960, 640);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff4b5966)); }

    void resized() override
    {
        window.setBounds (10, 10, 420, 70);
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setBounds (10 + i * 80 - (i >= 3 && i <= 4 ? (i - 2) : 0), 95, 80, 34);

        sliders[0]->setBounds (10, 140, 70, 70);
        sliders[1]->setBounds (90, 140, 70, 70);
        sliders[2]->setBounds (180, 142, 160, 20);
        sliders[3]->setBounds (180, 174, 160, 20);
        sliders[4]->setBounds (360, 140, 24, 90);
        sliders[5]->setBounds (400, 140, 24, 90);
        sliders[6]->setBounds (180, 200, 160, 24);
        sliders[7]->setBounds (440, 200, 160, 24);

        combo.setBounds (500, 10, 180, 60);
        menu.setBounds (700, 10, 180, 200);
        editor.setBounds (440, 140, 160, 40);
        label.setBounds (500, 90, 120, 24);
        horizontal.setBounds (10, 240, 590, 20);
        vertical.setBounds (900, 10, 20, 250);
        bar.setBounds (620, 220, 170, 28);
        busy.setBounds (800, 216, 36, 36);
        browser.setBounds (10, 270, 940, 360);
    }

private:
    void addSlider (juce::Slider::SliderStyle style, double min, double max, double value, const char* id)
    {
        auto* slider = sliders.add (new juce::Slider (style, juce::Slider::NoTextBox));
        slider->setRange (min, max, 1.0);
        slider->setComponentID (id);
        if (style == juce::Slider::TwoValueHorizontal)
            slider->setMinAndMaxValues (30.0, 100.0, juce::dontSendNotification);
        else
            slider->setValue (value, juce::dontSendNotification);
        addAndMakeVisible (slider);
    }

    juce::DocumentWindow window;
    juce::FileBrowserComponent browser;
    juce::OwnedArray<juce::TextButton> buttons;
    juce::OwnedArray<juce::Slider> sliders;
    juce::ComboBox combo;
    MenuRows menu;
    juce::TextEditor editor;
    juce::Label label;
    juce::ScrollBar horizontal { false }, vertical { true };
    double progress = 0.45, spinner = -1.0;
    juce::ProgressBar bar, busy;
};

juce::File makeSampleFolder()
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tovin-gallery-files");
    folder.deleteRecursively();
    folder.getChildFile ("Kits").createDirectory();
    folder.getChildFile ("Patterns").createDirectory();
    folder.getChildFile ("kick.wav").replaceWithText (juce::String::repeatedString ("RIFF", 3000));
    folder.getChildFile ("snare.wav").replaceWithText ("RIFF");
    return folder;
}

TEST (TovinLooksGallery, EachLookDrawsItsControls)
{
    TovinGlobalLookAndFeel global;
    juce::LookAndFeel::setDefaultLookAndFeel (&global);
    // Faces resolved under an earlier default look stay cached until cleared.
    juce::Typeface::clearTypefaceCache();

    const auto folder = makeSampleFolder();
    const auto outFolder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                               .getParentDirectory()
                               .getChildFile ("lookandfeel-gallery");
    outFolder.createDirectory();

    const std::pair<const char*, std::function<std::unique_ptr<juce::LookAndFeel>()>> looks[] = {
        { "tovin", [] { return std::make_unique<TovinLookAndFeel>(); } },
        { "tovin-rhythm", [] { return std::make_unique<TovinRhythmLookAndFeel>(); } },
    };

    for (const auto& [name, make] : looks)
    {
        auto laf = make();
        GalleryBoard board (folder);
        board.setLookAndFeel (laf.get());

        // The file list fills on a background thread; give it a moment, in short steps.
        for (int i = 0; i < 10; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (30);

        const auto picture = board.createComponentSnapshot (board.getLocalBounds(), true, 1.0f);
        const auto file = outFolder.getChildFile (juce::String (name) + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
        board.setLookAndFeel (nullptr);
    }

    folder.deleteRecursively();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}
} // namespace
