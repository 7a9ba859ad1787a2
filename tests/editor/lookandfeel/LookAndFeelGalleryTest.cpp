#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/TovinGlobalLookAndFeel.h"
#include "editor/lookandfeel/TovinSynth2LookAndFeel.h"
#include "editor/lookandfeel/ZelkaFamilyLookAndFeel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
/** A popup menu's rows drawn straight through the look-and-feel, as an open menu would show them. */
class MenuPreview : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        auto& laf = getLookAndFeel();
        laf.drawPopupMenuBackground (g, getWidth(), getHeight());

        int width = getWidth(), rowHeight = 24;
        laf.getIdealPopupMenuItemSize ("Item", false, 24, width, rowHeight);

        struct Row
        {
            const char* text;
            bool separator, active, highlighted, ticked, subMenu;
            const char* shortcut;
        };
        const Row rows[] = { { "Init patch", false, true, false, false, false, "" },
                             { "Highlighted", false, true, true, false, false, "" },
                             { "Ticked", false, true, false, true, false, "" },
                             { "", true, true, false, false, false, "" },
                             { "Sub-menu", false, true, false, false, true, "" },
                             { "Inactive", false, false, false, false, false, "" },
                             { "Copy", false, true, false, false, false, "Ctrl+C" } };

        auto y = 2;
        for (const auto& row : rows)
        {
            laf.drawPopupMenuItem (g, { 0, y, getWidth(), rowHeight }, row.separator, row.active, row.highlighted,
                                   row.ticked, row.subMenu, row.text, row.shortcut, nullptr, nullptr);
            y += rowHeight;
        }
    }
};

/** One of every control the look-and-feels draw, laid out on one board. */
class GalleryBoard : public juce::Component
{
public:
    explicit GalleryBoard (const juce::File& folder)
        : browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles, folder, nullptr,
                   nullptr)
        , bar (progress)
        , square (spinner)
    {
        const char* captions[] = { "Off", "On", "Left", "Middle", "Right", "Disabled" };
        for (auto* caption : captions)
            addAndMakeVisible (buttons.add (new juce::TextButton (caption)));
        buttons[1]->setClickingTogglesState (true);
        buttons[1]->setToggleState (true, juce::dontSendNotification);
        buttons[2]->setConnectedEdges (juce::Button::ConnectedOnRight);
        buttons[3]->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        buttons[4]->setConnectedEdges (juce::Button::ConnectedOnLeft);
        buttons[5]->setEnabled (false);

        addSlider (juce::Slider::RotaryHorizontalVerticalDrag, 0.0, 1.0, 0.65, "");
        addSlider (juce::Slider::RotaryHorizontalVerticalDrag, -1.0, 1.0, -0.4, "");
        addSlider (juce::Slider::LinearBar, 0.0, 1.0, 0.4, "");
        addSlider (juce::Slider::LinearBar, -1.0, 1.0, 0.5, "MID");
        addSlider (juce::Slider::LinearBar, 0.0, 1.0, 0.7, "UPD");
        addSlider (juce::Slider::LinearBarVertical, -1.0, 1.0, 0.6, "MID");
        addSlider (juce::Slider::LinearBarVertical, 0.0, 1.0, 0.3, "");
        addSlider (juce::Slider::LinearHorizontal, 0.0, 1.0, 0.5, "");
        addSlider (juce::Slider::TwoValueHorizontal, 0.0, 1.0, 0.5, "");

        combo.addItemList ({ "Sawtooth", "Square", "Triangle" }, 1);
        combo.setSelectedId (1, juce::dontSendNotification);
        addAndMakeVisible (combo);
        addAndMakeVisible (menu);

        editor.setText ("Patch name");
        addAndMakeVisible (editor);
        label.setText ("A label", juce::dontSendNotification);
        addAndMakeVisible (label);

        horizontal.setRangeLimits (0.0, 128.0);
        horizontal.setCurrentRange (40.0, 30.0);
        vertical.setRangeLimits (0.0, 128.0);
        vertical.setCurrentRange (60.0, 20.0);
        addAndMakeVisible (horizontal);
        addAndMakeVisible (vertical);

        addAndMakeVisible (bar);
        addAndMakeVisible (square);
        addAndMakeVisible (browser);
        setSize (940, 560);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    }

    void resized() override
    {
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setBounds (10 + i * 80 - (i >= 3 && i <= 4 ? (i - 2) * 2 : 0), 10, 78, 32);
        buttons[5]->setBounds (500, 10, 78, 32);

        sliders[0]->setBounds (10, 60, 70, 70);
        sliders[1]->setBounds (90, 60, 70, 70);
        sliders[2]->setBounds (180, 62, 160, 20);
        sliders[3]->setBounds (180, 92, 160, 20);
        sliders[4]->setBounds (180, 122, 160, 8);
        sliders[5]->setBounds (360, 62, 24, 90);
        sliders[6]->setBounds (400, 62, 24, 90);
        sliders[7]->setBounds (440, 60, 160, 30);
        sliders[8]->setBounds (440, 100, 160, 30);

        combo.setBounds (620, 10, 150, 26);
        menu.setBounds (620, 50, 170, 180);
        editor.setBounds (10, 160, 200, 28);
        label.setBounds (220, 160, 140, 28);
        horizontal.setBounds (10, 200, 420, 18);
        vertical.setBounds (800, 10, 18, 220);
        bar.setBounds (440, 160, 170, 30);
        square.setBounds (440, 196, 34, 34);
        browser.setBounds (10, 240, 900, 310);
    }

private:
    void addSlider (juce::Slider::SliderStyle style, double min, double max, double value, const char* id)
    {
        auto* slider = sliders.add (new juce::Slider (style, juce::Slider::NoTextBox));
        slider->setRange (min, max);
        slider->setComponentID (id);
        if (style == juce::Slider::TwoValueHorizontal)
            slider->setMinAndMaxValues (0.2, 0.8, juce::dontSendNotification);
        else
            slider->setValue (value, juce::dontSendNotification);
        addAndMakeVisible (slider);
    }

    juce::FileBrowserComponent browser;
    juce::OwnedArray<juce::TextButton> buttons;
    juce::OwnedArray<juce::Slider> sliders;
    juce::ComboBox combo;
    MenuPreview menu;
    juce::TextEditor editor;
    juce::Label label;
    juce::ScrollBar horizontal { false }, vertical { true };
    double progress = 0.6, spinner = -1.0;
    juce::ProgressBar bar, square;
};

juce::File makeBrowsingFolder()
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("lookandfeel-gallery-files");
    folder.deleteRecursively();
    folder.getChildFile ("Patches").createDirectory();
    folder.getChildFile ("Sequences").createDirectory();
    folder.getChildFile ("bass.syx").replaceWithText (juce::String::repeatedString ("F0", 900));
    folder.getChildFile ("lead.syx").replaceWithText ("F0 F7");
    return folder;
}

TEST (LookAndFeelGallery, EveryLookDrawsItsControls)
{
    TovinGlobalLookAndFeel global;
    juce::LookAndFeel::setDefaultLookAndFeel (&global);
    juce::Typeface::clearTypefaceCache();

    const auto folder = makeBrowsingFolder();
    const auto outFolder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                               .getParentDirectory()
                               .getChildFile ("lookandfeel-gallery");
    outFolder.createDirectory();

    const std::pair<const char*, std::function<std::unique_ptr<juce::LookAndFeel>()>> looks[] = {
        { "global", nullptr },
        { "zelka", [] { return std::make_unique<ZelkaLookAndFeel>(); } },
        { "dravik", [] { return std::make_unique<DravikLookAndFeel>(); } },
        { "tovin-synth2", [] { return std::make_unique<TovinSynth2LookAndFeel>(); } },
        { "wendra", [] { return std::make_unique<WendraLookAndFeel>(); } },
    };

    for (const auto& [name, make] : looks)
    {
        auto own = make != nullptr ? make() : nullptr;
        GalleryBoard board (folder);
        board.setLookAndFeel (own != nullptr ? own.get() : &global);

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
