#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** A software renderer that also notes every fill it is asked for (rectangles, paths, glyphs and
    masked images) with the colour in force, so a test can ask what was drawn in which colour
    without comparing pixels. */
class RecordingContext : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    enum class Kind
    {
        rect,
        path,
        glyph,
        image
    };

    struct Fill
    {
        Kind kind;
        juce::Colour colour;
        juce::Rectangle<float> bounds;
    };

    explicit RecordingContext (int width = 400, int height = 200);

    void setFill (const juce::FillType& fillType) override;
    void fillRect (const juce::Rectangle<int>& r, bool replace) override;
    void fillRect (const juce::Rectangle<float>& r) override;
    void fillRectList (const juce::RectangleList<float>& list) override;
    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override;
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override;
    void clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t) override;
    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override;

    /** The fills of one kind in one colour. */
    std::vector<Fill> fillsIn (juce::Colour colour, Kind kind) const;
    /** The colour of the first fill of a kind, or transparent black when there is none. */
    juce::Colour firstColour (Kind kind) const;

    std::vector<Fill> fills;

private:
    explicit RecordingContext (const juce::Image& image);
    void note (Kind kind, juce::Rectangle<float> bounds);

    juce::Image canvas;
    juce::Colour current;
};
