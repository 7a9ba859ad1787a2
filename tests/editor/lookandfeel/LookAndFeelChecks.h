#pragma once

// Checks shared by the look-and-feel tests: colour tables, button colour rules, the keyboard
// scroll bar, the file browser's strips and file rows, each walked from a table of cases.

#include "tests/editor/lookandfeel/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace LookAndFeelChecks
{
using Kind = RecordingContext::Kind;

template <typename Child>
Child* findChild (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* found = dynamic_cast<Child*> (child))
            return found;
    return nullptr;
}

/** Notes the height of the font every glyph is drawn with. */
struct FontRecordingContext : RecordingContext
{
    using RecordingContext::RecordingContext;

    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override
    {
        glyphHeights.push_back (getFont().getHeight());
        RecordingContext::drawGlyph (glyphNumber, t);
    }

    std::vector<float> glyphHeights;
};

inline bool drewIn (const RecordingContext& context, juce::Colour colour)
{
    return std::any_of (context.fills.begin(), context.fills.end(), [&] (const auto& f) { return f.colour == colour; });
}

struct ColourCase
{
    int colourId;
    juce::uint32 expected;
};

inline void expectColours (juce::LookAndFeel& laf, std::initializer_list<ColourCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ (laf.findColour (c.colourId).getARGB(), c.expected)
            << "colour id 0x" << juce::String::toHexString (c.colourId);
}

struct ButtonCase
{
    juce::uint32 given;
    bool toggledOn, over, down;
    juce::uint32 expected;
};

/** Asks the look's button fill rule for each case, with the button drawn under that look. */
template <typename Look>
void expectButtonRules (Look& laf, std::initializer_list<ButtonCase> cases)
{
    for (const auto& c : cases)
    {
        juce::TextButton button;
        button.setLookAndFeel (&laf);
        button.setToggleState (c.toggledOn, juce::dontSendNotification);
        EXPECT_EQ (laf.buttonFillColour (button, juce::Colour (c.given), c.over, c.down).getARGB(), c.expected)
            << juce::String::toHexString (c.given) << " on " << c.toggledOn << " over " << c.over << " down " << c.down;
        button.setLookAndFeel (nullptr);
    }
}

struct ScrollbarCase
{
    bool vertical;
    int thumbSize;
    bool over;
    juce::uint8 alpha;
};

/** The thumb in its colour at the case's alpha (none when empty) and the keyboard picture tinted
    in `keyboard`, always; `more` adds a look's own checks on each drawing. */
inline void expectScrollbars (juce::LookAndFeel& laf, juce::Colour thumb, juce::Colour keyboard,
                              std::initializer_list<ScrollbarCase> cases,
                              const std::function<void (const RecordingContext&)>& more = {})
{
    juce::ScrollBar bar (false);
    bar.setLookAndFeel (&laf);
    for (const auto& c : cases)
    {
        RecordingContext context;
        juce::Graphics g (context);
        laf.drawScrollbar (g, bar, 0, 0, c.vertical ? 20 : 300, c.vertical ? 300 : 20, c.vertical, 10, c.thumbSize,
                           c.over, false);
        EXPECT_EQ (context.fillsIn (thumb.withAlpha (c.alpha), Kind::path).empty(), c.thumbSize == 0);
        EXPECT_EQ (context.fillsIn (keyboard, Kind::image).size(), 1u);
        if (more)
            more (context);
    }
    bar.setLookAndFeel (nullptr);
}

/** A 400 x 245 browser: the path row and the file-name row are `strip` high, the list between. */
inline void expectFileBrowserStrips (juce::LookAndFeel& laf, int strip)
{
    juce::FileBrowserComponent browser (juce::FileBrowserComponent::openMode |
                                            juce::FileBrowserComponent::canSelectFiles,
                                        juce::File::getSpecialLocation (juce::File::tempDirectory), nullptr, nullptr);
    browser.setLookAndFeel (&laf);
    browser.setSize (400, 245);

    ASSERT_NE (findChild<juce::ComboBox> (browser), nullptr);
    EXPECT_EQ (findChild<juce::ComboBox> (browser)->getBounds(), juce::Rectangle<int> (0, 0, 350, strip));
    EXPECT_EQ (findChild<juce::DrawableButton> (browser)->getBounds(), juce::Rectangle<int> (350, 0, 50, strip));
    EXPECT_EQ (findChild<juce::DrawableButton> (browser)->getName(), "up");
    EXPECT_EQ (findChild<juce::TextEditor> (browser)->getBounds(), juce::Rectangle<int> (0, 245 - strip, 400, strip));
    EXPECT_EQ (findChild<juce::FileListComponent> (browser)->getBounds(),
               juce::Rectangle<int> (0, strip, 400, 245 - 2 * strip));
    browser.setLookAndFeel (nullptr);
}

struct FileRowCase
{
    int width;
    bool isDirectory, selected, showsDetails;
    juce::Colour icon;
};

/** Size and date in grey only where the case says so, and the program's row icon in its colour;
    `more` adds a look's own checks on each drawing. */
inline void expectFileRows (juce::LookAndFeel& laf, std::initializer_list<FileRowCase> cases,
                            const std::function<void (const FontRecordingContext&, const FileRowCase&)>& more = {})
{
    juce::TimeSliceThread scanner ("unused");
    juce::DirectoryContentsList contents (nullptr, scanner);
    juce::FileListComponent list (contents);
    list.setLookAndFeel (&laf);

    for (const auto& c : cases)
    {
        FontRecordingContext context (900, 30);
        juce::Graphics g (context);
        laf.drawFileBrowserRow (g, c.width, 24, {}, "kick.wav", nullptr, "12 KB", "today", c.isDirectory, c.selected, 0,
                                list);
        EXPECT_EQ (context.fillsIn (juce::Colour (0xff555555), Kind::glyph).empty(), !c.showsDetails) << c.width;
        EXPECT_EQ (context.fillsIn (c.icon, Kind::image).size(), 1u) << c.width;
        if (more)
            more (context, c);
    }
    list.setLookAndFeel (nullptr);
}
} // namespace LookAndFeelChecks
