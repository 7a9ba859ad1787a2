/*
 * Paints the dark grey theme: one colour table filled in at construction, then drawing methods
 * that mostly look their colours up by ID on the component or on this look. Button fill and frame,
 * popup separators and the shading of slider grooves use fixed colours instead, so changing the
 * table does not reach them. Text sizes come from the get...Font methods, which the button and
 * popup drawing here call as well, and faces come from the typefaces member. Sliders and progress
 * bars first choose between two quite different drawings, by slider style or by the shape of the
 * bar.
 */
#include "editor/lookandfeel/TovinGlobalLookAndFeel.h"

#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/ButtonCaption.h"
#include "editor/lookandfeel/LookAndFeelResources.h"

namespace
{
using namespace juce;
using namespace AppColourIds;

// Opaque ARGB values. darkGrey is also the value buttonFillColour compares against, so it serves
// as a key as well as a shade.
constexpr uint32 darkGrey = 0xff1a1a1a, midGrey = 0xff2a2a2a, frameGrey = 0xff505050;

// Fills in framework and application colour IDs alike. TextButton::buttonColourId has to stay
// equal to darkGrey, or ordinary buttons take the other branch of buttonFillColour and change
// their hover and press shades. An ID that is not listed, such as ComboBox::arrowColourId, keeps
// what the base look gave it.
void applyGlobalColours (LookAndFeel& laf)
{
    applyColourTable (laf, {
                               { TreeView::selectedItemBackgroundColourId, 0xfff0f0f0 },
                               { TextButton::buttonColourId, darkGrey },
                               { TextButton::buttonOnColourId, 0xff000000 },
                               { TextButton::textColourOffId, 0xffffffff },
                               { TextButton::textColourOnId, 0xffffffff },
                               { ComboBox::buttonColourId, darkGrey },
                               { TabbedButtonBar::tabOutlineColourId, 0x66000000 },
                               { TabbedComponent::outlineColourId, 0x66000000 },
                               { Slider::backgroundColourId, darkGrey },
                               { Slider::trackColourId, midGrey },
                               { Slider::thumbColourId, frameGrey },
                               { Slider::textBoxOutlineColourId, frameGrey },
                               { BubbleComponent::backgroundColourId, 0xeeeeeedd },
                               { ScrollBar::thumbColourId, midGrey },
                               { PopupMenu::backgroundColourId, darkGrey },
                               { PopupMenu::textColourId, 0xffffffff },
                               { PopupMenu::headerTextColourId, 0xffffffff },
                               { PopupMenu::highlightedTextColourId, 0xffffffff },
                               { PopupMenu::highlightedBackgroundColourId, midGrey },
                               { ComboBox::outlineColourId, frameGrey },
                               { ComboBox::backgroundColourId, darkGrey },
                               { ProgressBar::foregroundColourId, 0xffffffff },
                               { ProgressBar::backgroundColourId, 0x00000000 },
                               { buttonOffColourId, darkGrey },
                               { buttonOnOverColourId, darkGrey },
                               { buttonOffOverColourId, midGrey },
                               { buttonOnColourId, 0xff000000 },
                               { buttonOffInkColourId, 0xffffffff },
                               { buttonOffOverInkColourId, 0xffffffff },
                               { buttonOnInkColourId, 0xffffffff },
                               { buttonOnOverInkColourId, 0xffffffff },
                               { frameLineColourId, frameGrey },
                               { boxColourId, darkGrey },
                               { boxOverColourId, midGrey },
                               { boxActiveColourId, 0xff000000 },
                               { boxTextColourId, 0xffffffff },
                               { boxOverTextColourId, 0xffffffff },
                               { boxActiveTextColourId, 0xffffffff },
                               { boxNameTextColourId, 0xffffffff },
                               { extraTextColourId, 0xffffffff },
                               { extraTextAltColourId, 0xffffffff },
                               { editorBackgroundColourId, 0xffffffff },
                               { FileBrowserComponent::currentPathBoxBackgroundColourId, darkGrey },
                               { FileBrowserComponent::filenameBoxBackgroundColourId, darkGrey },
                               { FileBrowserComponent::currentPathBoxTextColourId, 0xffffffff },
                               { FileBrowserComponent::currentPathBoxArrowColourId, 0xffffffff },
                               { FileBrowserComponent::filenameBoxTextColourId, 0xffffffff },
                               { ListBox::backgroundColourId, darkGrey },
                               { ListBox::outlineColourId, frameGrey },
                               { ListBox::textColourId, 0xffffffff },
                               { FileChooserDialogBox::titleTextColourId, 0xffffffff },
                               { AlertWindow::backgroundColourId, darkGrey },
                               { AlertWindow::outlineColourId, frameGrey },
                               { AlertWindow::textColourId, 0xffffffff },
                               { TextEditor::textColourId, 0xffffffff },
                               { TextEditor::highlightedTextColourId, 0xffffffff },
                               { TextEditor::outlineColourId, frameGrey },
                               { TextEditor::backgroundColourId, darkGrey },
                               { TextEditor::highlightColourId, midGrey },
                               { TextEditor::focusedOutlineColourId, midGrey },
                               { TextEditor::shadowColourId, 0xff008000 },
                               { ResizableWindow::backgroundColourId, darkGrey },
                           });
}

bool isBarStyle (Slider::SliderStyle style) { return style == Slider::LinearBar || style == Slider::LinearBarVertical; }

// A 1-pixel row or column in the background colour with a 2-pixel thumb-coloured outline.
void drawBarMarker (Graphics& g, Slider& slider, Rectangle<float> marker)
{
    g.setColour (slider.findColour (Slider::backgroundColourId));
    g.fillRect (marker);
    g.setColour (slider.findColour (Slider::thumbColourId));
    g.drawRect (marker, 2.0f);
}
} // namespace

TovinGlobalLookAndFeel::TovinGlobalLookAndFeel()
{
    // The body runs after the LookAndFeel_V4 constructor has set its own colour scheme, so the
    // table applied here replaces those entries and not the reverse.
    ScopedNamedTypefaces::reclaimHook();
    applyGlobalColours (*this);
}

TovinGlobalLookAndFeel::~TovinGlobalLookAndFeel() = default;

// Tries the typefaces held by this object first and falls back to their text face. The base class
// lookup is not consulted.
juce::Typeface::Ptr TovinGlobalLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // As the application's default look, it gives every name we do not own a text face too.
    if (auto face = typefaces.find (font))
        return face;

    return typefaces.textFaceFor (font);
}

juce::Font TovinGlobalLookAndFeel::getPopupMenuFont() { return juce::Font (standardFontHeight); }
juce::Font TovinGlobalLookAndFeel::getComboBoxFont (juce::ComboBox&) { return juce::Font (standardFontHeight); }
// The button height is ignored, so a caption asks for 16 pixels even on a lower button.
juce::Font TovinGlobalLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return juce::Font (standardFontHeight);
}

juce::Font TovinGlobalLookAndFeel::getLabelFont (juce::Label& label)
{
    // The match is on the component name, exact and case-sensitive: "InfoHeader" gets 19 pixels,
    // any other name 16. A new font is built, so the font set on the label itself has no effect
    // under this look.
    return juce::Font (label.getName() == "InfoHeader" ? infoHeaderFontHeight : standardFontHeight);
}

juce::Colour TovinGlobalLookAndFeel::buttonFillColour (juce::Colour given, bool toggledOn, bool isMouseOver,
                                                       bool isButtonDown)
{
    // The toggle state is tested first, so a toggled button shows midGrey whatever colour it was
    // given and wherever the mouse is.
    if (toggledOn)
        return juce::Colour (midGrey);

    // The feedback must differ from the resting colour, hence two sets of shades. A darkGrey
    // button goes 1a, 2a on hover and 00 when pressed; a button of another colour goes to 1a on
    // hover and 2a when pressed. The comparison is exact, alpha included.
    const auto givenIsDark = given == juce::Colour (darkGrey);
    // Tested before the hover state, since a pressed button normally has the mouse over it too and
    // would otherwise show the hover shade.
    if (isButtonDown)
        return juce::Colour (givenIsDark ? 0xff000000 : midGrey);
    if (isMouseOver)
        return juce::Colour (givenIsDark ? midGrey : darkGrey);
    return given;
}

void TovinGlobalLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                   const juce::Colour& backgroundColour, bool isMouseOver,
                                                   bool isButtonDown)
{
    // One pixel less than the button, because the rectangle starts at 0.5 and the 1-pixel stroke
    // is centred on its edge. For a width of 80 it runs from 0.5 to 79.5, so the stroke fills the
    // pixel columns 0 and 79 exactly instead of blurring over two. A button one pixel wide or high
    // leaves nothing and is skipped.
    const auto width = (float) button.getWidth() - 1.0f, height = (float) button.getHeight() - 1.0f;
    if (width <= 0.0f || height <= 0.0f)
        return;

    const juce::Rectangle<float> area (0.5f, 0.5f, width, height);
    g.setColour (buttonFillColour (backgroundColour, button.getToggleState(), isMouseOver, isButtonDown));
    g.fillRect (area);

    juce::Path outline;
    outline.addRectangle (area);
    g.setColour (juce::Colour (frameGrey));
    g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered));
}

void TovinGlobalLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The indent value passed on is the whole font height, 16, which is what a
    // captionIndentDivisor of 1 gives in TovinFlatLook.
    const auto font = getTextButtonFont (button, button.getHeight());
    ButtonCaption::draw (g, button, font, juce::roundToInt (font.getHeight()));
}

void TovinGlobalLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                           int buttonW, int buttonH, juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    const auto bx = (float) buttonX, by = (float) buttonY, bw = (float) buttonW, bh = (float) buttonH;
    juce::Path arrows;
    // Two triangles with their bases facing each other. In a 20 x 20 arrow area the upper one has
    // its apex at (10, 5) and its base from x 6 to 14 at y 9; the lower one mirrors it with its
    // apex at y 15 and base at y 11, leaving a 2-pixel gap.
    arrows.addTriangle (bx + 0.5f * bw, by + 0.25f * bh, bx + 0.7f * bw, by + 0.45f * bh, bx + 0.3f * bw,
                        by + 0.45f * bh);
    arrows.addTriangle (bx + 0.5f * bw, by + 0.75f * bh, bx + 0.7f * bw, by + 0.55f * bh, bx + 0.3f * bw,
                        by + 0.55f * bh);

    // A disabled box keeps its arrow colour at 0.3 of its alpha; its background and outline do not
    // change.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.3f));
    g.fillPath (arrows);
}

void TovinGlobalLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    // The frame uses the combo box outline colour set on this look, so changing that ID changes
    // the edge of menus as well as of boxes.
    g.setColour (findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);
}

void TovinGlobalLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                                const juce::String& text, const juce::String& shortcutKeyText,
                                                const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        // A dark line directly above a light one, both translucent, around the middle of the row.
        // For a row 10 pixels high, 4 are cut off the top, the dark line takes row 4 and the light
        // one row 5.
        auto r = area.reduced (5, 0);
        r.removeFromTop (r.getHeight() / 2 - 1);
        g.setColour (juce::Colour (0x33000000));
        g.fillRect (r.removeFromTop (1));
        g.setColour (juce::Colour (0x66ffffff));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    // A colour given for the item replaces the default ink, but a highlighted row overrides both
    // with the highlighted text colour.
    auto ink = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        ink = findColour (juce::PopupMenu::highlightedTextColourId);
    }

    // The opacity has to follow setColour, which would replace it. Tick, chevron, text and
    // shortcut are all drawn with this dimmed ink, while an icon is drawn with an opacity of its
    // own.
    g.setColour (ink);
    if (!isActive)
        g.setOpacity (0.3f);

    auto font = getPopupMenuFont();
    // Measured on the full row, not the inset one: a row of 24 allows 21.6, so the 16-pixel font
    // stays, while a row of 16 reduces it to 14.4.
    const auto maxFontHeight = (float) area.getHeight() * 0.9f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);
    g.setFont (font);

    // The icon column is cut from the left for every row, with or without an icon or tick, so the
    // texts of rows of equal height line up. It is 5/4 of the inner height, 27 pixels for a row 24
    // high, and never more than the row has.
    const auto iconArea = r.removeFromLeft (juce::jmin (r.getWidth(), (r.getHeight() * 5) / 4)).reduced (10).toFloat();
    if (icon != nullptr)
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea, true));
    }

    if (hasSubMenu)
    {
        // The size comes from the menu font before any reduction to the row. An ascent of 12 gives
        // a triangle 7.2 high and 4.32 wide, placed at the left of a strip 7 pixels wide. The
        // strip is taken from r, so text and shortcut end before the chevron.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto cy = (float) r.getCentreY();
        juce::Path arrow;
        arrow.addTriangle (x, cy - arrowH * 0.5f, x, cy + arrowH * 0.5f, x + 0.6f * arrowH, cy);
        g.fillPath (arrow);
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // Derived from the font after its reduction, so the shortcut stays at three quarters of
        // the item text: 12 beside 16, or 10.8 beside 14.4. Both are drawn in the same rectangle,
        // the text from the left and the shortcut from the right.
        auto shortcutFont = font.withHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void TovinGlobalLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                               juce::Slider& slider)
{
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    // Other styles are drawn in two steps, groove first so that the inherited thumb lands on top
    // of it. Bar styles have no thumb and are handled below.
    if (!isBarStyle (style))
    {
        drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    g.setColour (slider.findColour (juce::Slider::trackColourId));
    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;

    if (style == juce::Slider::LinearBar)
    {
        // sliderPos is a pixel position, not the slider's value. With x at 0 and a position of 30
        // the bar covers 0 to 30 and the marker takes the next pixel.
        g.fillRect (juce::Rectangle<float> (fx, fy, sliderPos - fx, fh));
        drawBarMarker (g, slider, { sliderPos, fy, 1.0f, fh });
        return;
    }

    // The component ID "MID" makes a vertical bar grow from the middle instead of from the bottom.
    // The horizontal bar above has already returned, so the ID makes no difference to it here.
    const auto isMid = slider.getComponentID() == "MID";
    const auto mid = fh * 0.5f;
    // Smaller positions are higher up. With y at 0 and a height of 100, a position of 30 fills 30
    // to 101 normally but only 30 to 50 in a "MID" slider, and a position of 70 fills 50 to 70
    // there. The two "MID" branches keep the rectangle height from going negative on either side.
    if (!isMid)
        g.fillRect (juce::Rectangle<float> (fx, sliderPos, fw, fh + 1.0f - sliderPos));
    else if (sliderPos <= mid)
        g.fillRect (juce::Rectangle<float> (fx, sliderPos, fw, mid - sliderPos));
    else
        g.fillRect (juce::Rectangle<float> (fx, mid, fw, sliderPos - mid));

    drawBarMarker (g, slider, { fx, sliderPos, fw, 1.0f });
    // The middle line is drawn last, whatever the value, so the bar cannot cover the origin.
    if (isMid)
    {
        g.setColour (slider.findColour (juce::Slider::thumbColourId));
        g.drawRect (juce::Rectangle<float> (fx, mid, fw, 1.0f), 2.0f);
    }
}

void TovinGlobalLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height, float,
                                                         float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The groove is as thick as the thumb radius less 2. A radius of 12 gives 10, which on a
    // horizontal slider 40 high runs from y 15 to 25.
    const auto r = (float) getSliderThumbRadius (slider) - 2.0f;
    const auto track = slider.findColour (juce::Slider::trackColourId);
    // Both colours are the track colour under a thin layer of black: about 7 percent at the first
    // edge, or 4 when disabled, and about 2 at the second. The groove thus looks flatter when the
    // slider is disabled.
    const auto colour1 = track.overlaidWith (juce::Colour (slider.isEnabled() ? 0x13000000u : 0x09000000u));
    const auto colour2 = track.overlaidWith (juce::Colour (0x06000000));

    juce::Path groove;
    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;

    if (slider.isHorizontal())
    {
        const auto iy = fy + fh * 0.5f - r * 0.5f;
        // The gradient runs across the groove, and its end points must match the rectangle below
        // or the shading shifts off the groove.
        g.setGradientFill (juce::ColourGradient (colour1, 0.0f, iy, colour2, 0.0f, iy + r, false));
        // Half the thickness is added at each end, so the rounded ends lie beyond the travel of
        // the thumb centre rather than inside it.
        groove.addRoundedRectangle (fx - r * 0.5f, iy, fw + r, r, 5.0f);
    }
    else
    {
        const auto ix = fx + fw * 0.5f - r * 0.5f;
        g.setGradientFill (juce::ColourGradient (colour1, ix, 0.0f, colour2, ix + r, 0.0f, false));
        groove.addRoundedRectangle (ix, fy - r * 0.5f, r, fh + r, 5.0f);
    }

    g.fillPath (groove);
    g.setColour (track.contrasting (0.5f));
    g.strokePath (groove, juce::PathStrokeType (0.5f));
}

void TovinGlobalLookAndFeel::drawResizableFrame (juce::Graphics& g, int width, int height,
                                                 const juce::BorderSize<int>& border)
{
    if (border.isEmpty())
        return;

    // Only the innermost pixel of the border is painted. For a 400 x 300 window with a border of
    // 4, the centre is 392 x 292 at (4, 4) and the frame is drawn one pixel outside it, at (3, 3).
    // Excluding the centre from the clip keeps the content untouched, and the saved state restores
    // the clip on return.
    const auto centre = border.subtractedFrom (juce::Rectangle<int> (width, height));
    juce::Graphics::ScopedSaveState state (g);
    g.excludeClipRegion (centre);
    g.setColour (findColour (juce::ComboBox::outlineColourId));
    g.drawRect (centre.expanded (1), 1);
}

void TovinGlobalLookAndFeel::drawOrbitAnimation (juce::Graphics& g, juce::ProgressBar& bar, int width, int height)
{
    g.setColour (bar.findColour (juce::ProgressBar::foregroundColourId));
    // The 6 pixels leave a margin of 3 on each side, which the dots need because they straddle the
    // outer ellipse. The lower limit of 0 keeps tiny bars from getting negative sizes.
    const auto w = (float) juce::jmax (width - 6, 0), h = (float) juce::jmax (height - 6, 0);
    const auto now = juce::Time::getMillisecondCounter();

    for (int ring = 1; ring <= 2; ++ring)
    {
        // Ring 1 has half the size and ring 2 the full size, around the same centre. At a width of
        // 46, w is 40: ring 1 is 20 wide from x 13 and ring 2 is 40 wide from x 3.
        const auto rw = w * (float) ring * 0.5f, rh = h * (float) ring * 0.5f;
        const juce::Rectangle<float> ellipse ((w - rw) * 0.5f + 3.0f, (h - rh) * 0.5f + 3.0f, rw, rh);
        g.drawEllipse (ellipse, 0.5f);

        const auto dots = ring == 1 ? 2 : 1;
        // The angle comes straight from the clock, so no state is kept between paints and the
        // speed does not depend on the repaint rate. Ring 1 advances a degree every 6 ms, a turn
        // in 2.16 s; ring 2 every 12 ms, a turn in 4.32 s.
        const auto degrees = (float) ((now / (juce::uint32) (6 * ring)) % 360);
        for (int k = 0; k < dots; ++k)
        {
            // The dots are spread evenly: the two of ring 1 sit 180 degrees apart.
            const auto angle = juce::degreesToRadians (degrees + (float) k * 360.0f / (float) dots);
            const auto centre =
                ellipse.getCentre().translated (rw * 0.5f * std::cos (angle), rh * 0.5f * std::sin (angle));
            g.drawEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre (centre), 1.0f);
        }
    }
}

void TovinGlobalLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                              double progress, const juce::String& textToShow)
{
    // A square bar shows the orbiting dots and ignores both progress and text.
    if (width == height)
    {
        drawOrbitAnimation (g, bar, width, height);
        return;
    }

    g.fillAll (bar.findColour (juce::ProgressBar::backgroundColourId));
    g.setColour (bar.findColour (juce::ProgressBar::foregroundColourId));

    auto area = juce::Rectangle<int> (5, 5, juce::jmax (width - 10, 0), juce::jmax (height - 10, 0));
    // The text strip on the right is twice the width of "100%", and an equal strip is dropped on
    // the left so the bar stays centred. If that width is 60 and the bar is 300 wide, the text
    // takes x 235 to 295 and the bar 65 to 235. In a narrow component the text is served first and
    // the bar may shrink to nothing.
    const auto t = 2 * (int) std::ceil (juce::Font().getStringWidthFloat ("100%"));
    const auto textArea = area.removeFromRight (juce::jmin (t, area.getWidth()));
    area.removeFromLeft (juce::jmin (t, area.getWidth()));

    g.drawText (textToShow, textArea.reduced (2), juce::Justification::centred, true);
    g.drawRect (area, 1);

    // A negative progress means the amount is unknown, so only the frame and text appear.
    if (progress >= 0.0)
    {
        // The 3 pixels match the inset of 1.5 on each side that keeps the fill clear of the frame.
        // A bar 170 wide has 167 to fill, so 0.5 paints 83.5, and progress above 1 is held at 167.
        const auto w = (float) juce::jmax (area.getWidth() - 3, 0);
        auto fill = area.toFloat().reduced (1.5f);
        g.fillRect (fill.withWidth (juce::jmin (w, w * (float) progress)));
    }
}
