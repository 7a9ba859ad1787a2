#pragma once

// One board with one of every control the look-and-feels draw, laid out from a table, and the
// routine that renders it under each look into a PNG beside the test executable.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Gallery
{
/** One row of an open popup menu. */
struct MenuRow
{
    const char* text;
    bool separator, active, highlighted, ticked, subMenu;
    const char* shortcut;
};

/** How the popup rows stand: the height asked of the look, where the first row starts, the
    inset from both sides, and the separators' own height (0: a row's height). */
struct MenuLayout
{
    int standardHeight, top, inset, separatorHeight;
    std::vector<MenuRow> rows;
};

struct SliderRow
{
    juce::Slider::SliderStyle style;
    double min, max, step;
    double value, upper; // a two-value slider spans value..upper
    const char* id;
    juce::Rectangle<int> bounds;
};

struct ButtonRow
{
    const char* caption;
    juce::Rectangle<int> bounds;
};

/** Everything a board shows; the six buttons are off, on, a left-middle-right group and disabled. */
struct Layout
{
    juce::Rectangle<int> size;
    std::optional<juce::Colour> background; // none: the look's window background
    const char* windowTitle;                // nullptr: no window title bar
    juce::Rectangle<int> window;
    std::vector<ButtonRow> buttons;
    std::vector<SliderRow> sliders;
    juce::StringArray comboItems;
    juce::Rectangle<int> combo;
    MenuLayout menuLayout;
    juce::Rectangle<int> menu;
    const char* editorText;
    juce::Rectangle<int> editor;
    const char* labelText;
    juce::Rectangle<int> label;
    juce::Range<double> horizontalRange, verticalRange;
    juce::Rectangle<int> horizontal, vertical;
    double progress;
    juce::Rectangle<int> bar, spinner, browser;
};

/** A folder for the board's file browser to list: sub-folders and files with their text. */
struct Folder
{
    const char* name;
    std::vector<const char*> subFolders;
    std::vector<std::pair<const char*, juce::String>> files;
};

struct Look
{
    const char* name;
    std::function<std::unique_ptr<juce::LookAndFeel>()> make; // nullptr: the default look
};

/** Renders the board once per look into lookandfeel-gallery/<name>.png, under `defaultLook` as
    the default look-and-feel. */
void writeGallery (juce::LookAndFeel& defaultLook, const Layout& layout, const Folder& folder,
                   const std::vector<Look>& looks);
} // namespace Gallery
