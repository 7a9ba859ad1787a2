/*
 * Gives the Tovin look its navy and blue colours and the parts that TovinFlatLook does not draw,
 * such as sliders, editor outlines, table headers and title-bar buttons. The constructor hands the
 * style numbers to the base and then sets the colour table, from which much of the drawing later
 * reads by ID. Title-bar buttons are separate components: createDocumentWindowButton picks name,
 * colour and shapes, and the button paints itself from them. The cross shape, menu bar, concertina
 * headers and resizer bars are forwarded to the classic member.
 */
#include "editor/lookandfeel/TovinLookAndFeel.h"

#include "editor/colours/AppColourIds.h"
#include "editor/lookandfeel/KeyboardScrollBar.h"
#include "editor/lookandfeel/LookAndFeelResources.h"
#include "editor/lookandfeel/NamedTypefaces.h"

namespace
{
using namespace juce;
using namespace AppColourIds;

constexpr uint32 navy = TovinLookAndFeel::navy, darkNavy = TovinLookAndFeel::darkNavy, blue = TovinLookAndFeel::blue,
                 white = 0xffffffff;

// The order is that of the fields in TovinFlatStyle. In a 20 x 20 arrow area, 0.1 and 0.35 give
// triangles from x 8 to 12, the upper with its apex at y 7 and base at y 9, the lower with its
// base at y 11 and apex at y 13.
constexpr TovinFlatStyle tovinStyle { 14.0f, 1.0f, 0.1f, 0.35f, false };

// Toggled buttons are inverted, with navy text on white, so the text and fill entries have to be
// changed in pairs. The navy of TextButton::buttonColourId is also what buttonFillColour compares
// against to choose the hover shade.
void applyTovinColours (LookAndFeel& laf)
{
    applyColourTable (laf, {
                               { TreeView::selectedItemBackgroundColourId, 0xfff0f0f0 },
                               { TextButton::buttonColourId, navy },
                               { TextButton::buttonOnColourId, white },
                               { TextButton::textColourOffId, white },
                               { TextButton::textColourOnId, navy },
                               { ComboBox::buttonColourId, navy },
                               { TextEditor::outlineColourId, blue },
                               { TabbedButtonBar::tabOutlineColourId, 0x66000000 },
                               { TabbedComponent::outlineColourId, 0x66000000 },
                               { Slider::backgroundColourId, darkNavy },
                               { Slider::trackColourId, navy },
                               { Slider::thumbColourId, blue },
                               { Slider::textBoxOutlineColourId, blue },
                               { BubbleComponent::backgroundColourId, 0xeeeeeedd },
                               { ScrollBar::backgroundColourId, 0xddffffff },
                               { ScrollBar::trackColourId, darkNavy },
                               { ScrollBar::thumbColourId, 0x70005586 },
                               { PopupMenu::backgroundColourId, darkNavy },
                               { PopupMenu::textColourId, white },
                               { PopupMenu::headerTextColourId, white },
                               { PopupMenu::highlightedTextColourId, white },
                               { PopupMenu::highlightedBackgroundColourId, navy },
                               { buttonOffColourId, darkNavy },
                               { buttonOffOverColourId, navy },
                               { buttonOnColourId, white },
                               { buttonOnOverColourId, white },
                               { buttonOffInkColourId, white },
                               { buttonOffOverInkColourId, white },
                               { buttonOnInkColourId, darkNavy },
                               { buttonOnOverInkColourId, darkNavy },
                               { frameLineColourId, blue },
                               { boxColourId, darkNavy },
                               { boxOverColourId, navy },
                               { boxActiveColourId, white },
                               { boxTextColourId, white },
                               { boxOverTextColourId, white },
                               { boxActiveTextColourId, darkNavy },
                               { boxNameTextColourId, white },
                               { editorBackgroundColourId, 0xff4b5966 },
                           });
}

/** The three title-bar buttons: name, colour and the shapes drawn inside the ring. */
struct WindowButtonShape
{
    // The DocumentWindow button constant that createDocumentWindowButton searches for.
    int type;
    const char* name;
    // A target only: paintButton moves it away from the window background until the two contrast
    // enough.
    uint32 colour;
};

constexpr WindowButtonShape windowButtons[] = {
    { DocumentWindow::closeButton, "close", 0xffdd1100 },
    { DocumentWindow::minimiseButton, "minimise", 0xffaa8811 },
    { DocumentWindow::maximiseButton, "maximise", 0xff119911 },
};

// Shapes are drawn in a unit square, since paintButton scales them to the button. Only proportions
// count, so a thickness of 0.35 is about a third of the side. A type other than close or minimise
// gets the plus sign.
Path normalShapeOf (int type)
{
    Path shape;
    if (type == DocumentWindow::closeButton)
    {
        shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, 0.35f);
        shape.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, 0.35f);
    }
    else if (type == DocumentWindow::minimiseButton)
    {
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, 0.25f);
    }
    else
    {
        shape.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, 0.25f);
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, 0.25f);
    }
    return shape;
}

// Maximise shows "back to window size" while the window fills the screen.
Path fullScreenShape()
{
    Path outline;
    // An open corner of a rear window, with a front square from 45 to 145 added over it. The
    // corner stops at 45 on both sides, where the front square begins.
    outline.startNewSubPath (45.0f, 100.0f);
    outline.lineTo (0.0f, 100.0f);
    outline.lineTo (0.0f, 0.0f);
    outline.lineTo (100.0f, 0.0f);
    outline.lineTo (100.0f, 45.0f);
    outline.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);

    Path stroked;
    // The outline is turned into a solid shape 30 units thick because paintButton only fills paths
    // and never strokes them.
    PathStrokeType (30.0f).createStrokedPath (stroked, outline);
    return stroked;
}
} // namespace

TovinLookAndFeel_DocumentWindowButton::TovinLookAndFeel_DocumentWindowButton (const juce::String& name,
                                                                              juce::Colour buttonColour,
                                                                              juce::Path normal, juce::Path toggled)
    : juce::Button (name)
    , colour (buttonColour)
    , normalShape (std::move (normal))
    , toggledShape (std::move (toggled))
{
}

void TovinLookAndFeel_DocumentWindowButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    // The button may have no window above it, for instance before it is added to one, and then
    // uses the fallback colour.
    const auto* window = findParentComponentOfClass<juce::ResizableWindow>();
    const auto background = window != nullptr ? window->findColour (juce::ResizableWindow::backgroundColourId)
                                              : juce::Colour (fallbackBackground);

    const auto cx = (float) getWidth() * 0.5f, cy = (float) getHeight() * 0.5f;
    // The radius shrinks slightly while pressed, and the ring and symbol follow because both are
    // sized from it. A 30 x 30 button has a radius of 9.75 at rest and 9 when pressed.
    const auto d = juce::jmin (cx, cy) * (isDown ? 0.60f : 0.65f);
    const juce::Rectangle<float> disc (cx - d, cy - d, 2.0f * d, 2.0f * d);

    g.setColour (background);
    g.fillEllipse (disc);

    // Gives the colour nearest to the button's own that still stands out from the background, so
    // the symbol stays readable on light and dark windows.
    auto ring = background.contrasting (colour, 0.6f);
    // Disabled is tested first, so a disabled button is shown at 60 percent alpha and does not
    // brighten under the mouse.
    if (!isEnabled())
        ring = ring.withAlpha ((juce::uint8) 0x99);
    else if (isHighlighted)
        ring = ring.brighter (0.4f);

    g.setColour (ring);
    g.drawEllipse (disc, d * 0.2f);

    const auto& shape = getToggleState() ? toggledShape : normalShape;
    // The symbol fits a square of 1.1 d. Its corners lie about 0.78 d from the centre, inside the
    // ring, whose inner edge is at 0.9 d. Keeping the proportions matters for the minimise bar,
    // which would otherwise be stretched into a block.
    g.fillPath (shape, shape.getTransformToScaleToFit (cx - 0.55f * d, cy - 0.55f * d, 1.1f * d, 1.1f * d, true));
}

TovinLookAndFeel::TovinLookAndFeel()
    : TovinFlatLook (tovinStyle)
    , typeface (LookAndFeelResources::displayTypeface)
{
    ScopedNamedTypefaces::reclaimHook();
    // Applied in the body, once the base look has been constructed, so these entries replace the
    // colours the base has set.
    applyTovinColours (*this);
}

TovinLookAndFeel::~TovinLookAndFeel() = default;

juce::Colour TovinLookAndFeel::buttonFillColour (const juce::Button& button, juce::Colour given, bool isHighlighted,
                                                 bool isDown) const
{
    // Toggled buttons keep the given colour under the mouse, as their dark text would be lost on a
    // navy fill. Otherwise hover and press look the same: navy turns to darkNavy, and another
    // colour turns to navy.
    if (button.getToggleState() || !(isHighlighted || isDown))
        return given;
    return juce::Colour (given == juce::Colour (navy) ? darkNavy : navy);
}

void TovinLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                      bool isVertical, int thumbStart, int thumbSize, bool isMouseOver,
                                      bool isMouseDown)
{
    KeyboardScrollBar::draw (g, bar, LookAndFeelResources::keyboardPicture(), x, y, width, height, isVertical,
                             thumbStart, thumbSize, isMouseOver, isMouseDown);
}

juce::Path TovinLookAndFeel::getCrossShape (float height) { return classic.getCrossShape (height); }

// A disabled editor gets no outline at all. The 2-pixel focus outline appears only where typing is
// possible, so a focused read-only editor keeps the 1-pixel one; focus held by a child component
// counts as well.
void TovinLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (editor.isEnabled())
    {
        const auto focused = editor.hasKeyboardFocus (true) && !editor.isReadOnly();
        g.setColour (
            editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId));
        g.drawRect (0, 0, width, height, focused ? 2 : 1);
    }

    // Every editor drawn with this look gets room for its text, whatever it was given.
    if (editor.getLeftIndent() != 10 || editor.getTopIndent() != 10)
        editor.setIndents (10, 10);
}

void TovinLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    // The frame is the fixed blue, so changing outline colour IDs does not affect it.
    g.setColour (juce::Colour (blue));
    g.drawRect (0, 0, width, height, 1);
}

void TovinLookAndFeel::drawMenuBarBackground (juce::Graphics& g, int width, int height, bool isMouseOverBar,
                                              juce::MenuBarComponent& menuBar)
{
    classic.drawMenuBarBackground (g, width, height, isMouseOverBar, menuBar);
}

void TovinLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                         float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle sliderStyle,
                                         juce::Slider& slider)
{
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    g.fillAll (background);

    const auto vertical = sliderStyle == juce::Slider::LinearBarVertical;
    // Styles other than the two bars get the groove first and the thumb over it.
    if (!vertical && sliderStyle != juce::Slider::LinearBar)
    {
        drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, sliderStyle, slider);
        drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, sliderStyle, slider);
        return;
    }

    // The component ID "MID" applies to horizontal and vertical bars alike in this look.
    const auto centred = slider.getComponentID() == "MID";
    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;

    // The bar runs from its origin to the thumb; in centred mode the origin is the middle.
    juce::Rectangle<float> bar;
    if (vertical)
    {
        const auto origin = centred ? fh * 0.5f : fh + 1.0f;
        // Taking the smaller end and the absolute distance keeps the rectangle valid on both sides
        // of the origin. With a height of 100 and y at 0, a position of 30 fills 30 to 101
        // normally; centred, 30 fills 30 to 50 and 70 fills 50 to 70.
        bar = { fx, juce::jmin (sliderPos, origin), fw, std::abs (origin - sliderPos) };
    }
    else
    {
        // For a centred bar 200 wide with x at 0, the origin is 100 and a position of 60 fills 60
        // to 100.
        const auto origin = centred ? fw * 0.5f : fx;
        bar = { juce::jmin (sliderPos, origin), fy, std::abs (sliderPos - origin), fh };
    }
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    g.fillRect (bar);

    const auto thumb = slider.findColour (juce::Slider::thumbColourId);
    const auto thumbLine =
        vertical ? juce::Rectangle<float> (fx, sliderPos, fw, 1.0f) : juce::Rectangle<float> (sliderPos, fy, 1.0f, fh);
    g.setColour (background);
    g.fillRect (thumbLine);
    g.setColour (thumb);
    g.drawRect (thumbLine, 2.0f);

    // The origin is marked after the bar and thumb, still in the thumb colour, so it stays visible
    // at every value.
    if (centred)
        g.drawRect (vertical ? juce::Rectangle<float> (fx, fh * 0.5f, fw, 1.0f)
                             : juce::Rectangle<float> (fw * 0.5f, fy, 1.0f, fh),
                    2.0f);
}

// Returns a new button that the calling window takes over, or null for a type not in the table.
// Only maximise gets a second shape; the other two receive the same one twice, so their toggle
// state changes nothing visible.
juce::Button* TovinLookAndFeel::createDocumentWindowButton (int buttonType)
{
    for (const auto& button : windowButtons)
        if (button.type == buttonType)
            return new TovinLookAndFeel_DocumentWindowButton (
                button.name, juce::Colour (button.colour), normalShapeOf (buttonType),
                buttonType == juce::DocumentWindow::maximiseButton ? fullScreenShape() : normalShapeOf (buttonType));

    return nullptr;
}

void TovinLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    const juce::Colour line (0x80000000);
    auto area = header.getLocalBounds();

    g.setColour (line);
    // The bottom line is cut off before the fill, so the translucent white does not lie over it.
    g.fillRect (area.removeFromBottom (1));
    g.setColour (juce::Colour (0x99ffffff));
    g.fillRect (area);

    g.setColour (line);
    // Counts and indexes visible columns only. Each divider is the last pixel column of its header
    // cell: a cell from x 0 to 80 has its line at 79.
    for (int i = header.getNumColumns (true); --i >= 0;)
        g.fillRect (header.getColumnPosition (i).removeFromRight (1));
}

void TovinLookAndFeel::drawConcertinaPanelHeader (juce::Graphics& g, const juce::Rectangle<int>& area, bool isMouseOver,
                                                  bool isMouseDown, juce::ConcertinaPanel& concertina,
                                                  juce::Component& panel)
{
    classic.drawConcertinaPanelHeader (g, area, isMouseOver, isMouseDown, concertina, panel);
}

// The classic member is an object of its own, so a colour it looks up on itself would not come
// from the table set in applyTovinColours.
void TovinLookAndFeel::drawStretchableLayoutResizerBar (juce::Graphics& g, int width, int height, bool isVerticalBar,
                                                        bool isMouseOver, bool isMouseDragging)
{
    classic.drawStretchableLayoutResizerBar (g, width, height, isVerticalBar, isMouseOver, isMouseDragging);
}
