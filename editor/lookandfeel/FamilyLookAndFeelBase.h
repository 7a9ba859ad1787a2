#pragma once

#include "editor/lookandfeel/LookAndFeelResources.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** What the instrument-family look-and-feels draw alike: one embedded typeface for every font,
    a member font that the editors read, labels in whole words, scroll bars over a keyboard picture,
    a margin-free file browser with the program's row icons, compact popup menus, framed knobs and bar sliders with
    the "MID" (centred) and "UPD" (update progress) variants. Each family supplies its colour table
    and its buttons, combo box and track sliders. */
class FamilyLookAndFeelBase : public juce::LookAndFeel_V4
{
public:
    ~FamilyLookAndFeelBase() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override { return typeface(); }

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isVertical,
                        int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown) override;

    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File&, const juce::String& filename,
                             juce::Image* icon, const juce::String& fileSizeDescription,
                             const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                             int itemIndex, juce::DirectoryContentsDisplayComponent&) override;
    juce::Button* createFileBrowserGoUpButton() override;
    void layoutFileBrowserComponent (juce::FileBrowserComponent&, juce::DirectoryContentsDisplayComponent*,
                                     juce::FilePreviewComponent*, juce::ComboBox* currentPathBox,
                                     juce::TextEditor* filenameBox, juce::Button* goUpButton) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override { return font; }
    void getIdealPopupMenuItemSize (const juce::String&, bool isSeparator, int standardHeight, int& idealWidth,
                                    int& idealHeight) override;

    /** The text in `labelTextFont`, laid out in whole words. */
    void drawLabel (juce::Graphics&, juce::Label&) override;

    /** The family font, shrunk to fit a box too low for it. */
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    /** The box's text dimmed toward its ground, no further than it still reads as drawn. */
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The family font; the editor frames may change its height as they lay out. */
    juce::Font font;

    static constexpr float initialFontHeight = 15.0f;
    /** The tallest combo-box text, as a share of the box height. */
    static constexpr float comboTextOfBoxHeight = 0.7f;
    /** File rows wider than this show size and date beside the name. */
    static constexpr int wideRowLimit = 450;

protected:
    FamilyLookAndFeelBase (LookAndFeelResources::TypefaceSource familyTypeface, const juce::String& fontName);

    /** The font a label's text is drawn in. */
    virtual juce::Font labelTextFont (juce::Label& label) { return getLabelFont (label); }
    /** The font of a file-browser row of the given height. */
    virtual juce::Font fileRowFont (int rowHeight) const = 0;
    /** How the knob's arcs are stroked at the given width. */
    virtual juce::PathStrokeType rotaryArcStroke (float lineWidth) const = 0;

    /** How a bar slider is framed: the colour id of its frames, the outer frame's thickness, the
        thickness of the half-frame of a centred ("MID") bar, and whether "UPD" draws the update
        progress variant. */
    struct BarFrame
    {
        int colourId;
        float thickness, centreThickness;
        bool hasUpdateVariant;
    };

    /** The path box and go-up button in a top strip, the file-name box in a bottom strip, each
        1 / stripDivisor of the browser's height, and the list (and preview) between them. */
    void layoutFileBrowserStrips (juce::FileBrowserComponent&, juce::DirectoryContentsDisplayComponent*,
                                  juce::FilePreviewComponent*, juce::ComboBox* currentPathBox,
                                  juce::TextEditor* filenameBox, juce::Button* goUpButton, int stripDivisor);

    /** The bar styles: background, frame unless "UPD", the bar, and the value line. */
    void drawBarSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, bool vertical,
                        juce::Slider&, const BarFrame&);
    /** The same, framed in the frame-line colour at one thickness, with the "UPD" variant. */
    void drawBarSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, bool vertical,
                        juce::Slider&, float frameThickness);
    /** How a family draws its track sliders. */
    struct TrackLook
    {
        float width;
        juce::Colour background, value, thumb;
        float thumbDiameter;
        juce::PathStrokeType stroke;
    };

    /** The track styles: background track, value track, round thumb (not for two-value) and the
        range pointers of two- and three-value sliders. */
    void drawTrackSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&, const TrackLook&);

    /** The framework's track styles in the slider's own colours, with a thumb twice as wide as the
        track (at most 6 pixels, a quarter of the slider's depth). */
    void drawWideThumbTrackSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                   float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&);

    /** A range pointer of a two- or three-value slider, pointing in direction × a quarter turn. */
    static void drawPointer (juce::Graphics&, float x, float y, float diameter, juce::Colour, int direction);

    static bool isBarStyle (juce::Slider::SliderStyle);
    static bool isVerticalStyle (juce::Slider::SliderStyle);

private:
    LookAndFeelResources::TypefaceSource typeface;
    juce::Image folderRowIcon, fileRowIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FamilyLookAndFeelBase)
};
