/*
 * Draws and lays out the widgets that a family of look-and-feels has in common: scroll bars, file
 * browser, pop-up menus, labels, combo boxes and bar, rotary and track sliders. JUCE calls the
 * hooks while it paints or lays out a component, and most colours are looked up at that moment, so
 * a subclass restyles them through its colour table. Where shapes differ too, a hook hands over to
 * a helper that takes the measures as arguments, such as a bar frame, a track look or a strip
 * divisor. The family font set in the constructor is shared state: menu row heights and combo box
 * text are derived from it.
 */
#include "editor/lookandfeel/FamilyLookAndFeelBase.h"

#include "editor/colours/AppColourIds.h"
#include "editor/colours/ColourContrast.h"
#include "editor/lookandfeel/KeptCaption.h"
#include "editor/lookandfeel/KeyboardScrollBar.h"
#include "editor/lookandfeel/LookAndFeelResources.h"
#include "editor/lookandfeel/NamedTypefaces.h"
#include "editor/lookandfeel/PopupMenuRow.h"

#include <cmath>

namespace
{
// Paints the shape of an image in one colour: the last argument of `drawImage` makes the image's
// alpha a stencil for the current colour, so its own colours are not seen.
void drawImageMask (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> target, juce::Colour colour)
{
    if (!image.isValid())
        return;

    g.setColour (colour);
    // Icons are shrunk to fit but not enlarged, so they stay sharp. In a 20 by 28 target a 16 by
    // 16 icon keeps its size in the centre, while a 40 by 40 one becomes 20 by 20.
    g.drawImage (image, target, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, true);
}
} // namespace

// The row icons are fetched once here and kept, so painting a file row has no need to ask for them
// again.
FamilyLookAndFeelBase::FamilyLookAndFeelBase (LookAndFeelResources::TypefaceSource familyTypeface,
                                              const juce::String& fontName)
    : font (fontName, initialFontHeight, juce::Font::plain)
    , typeface (familyTypeface)
    , folderRowIcon (LookAndFeelResources::folderRowIcon())
    , fileRowIcon (LookAndFeelResources::fileRowIcon())
{
    // Stands in the body so that it runs after the base class constructor and after the members
    // are set up.
    ScopedNamedTypefaces::reclaimHook();
}

FamilyLookAndFeelBase::~FamilyLookAndFeelBase() = default;

bool FamilyLookAndFeelBase::isBarStyle (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearBar || style == juce::Slider::LinearBarVertical;
}

namespace
{
// These styles have a lower and an upper position but no current value between them, which is why
// `drawTrackSlider` leaves out the round thumb for them.
bool isTwoValue (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical;
}

// These carry a current value as well as the two limits, so the round thumb and both pointers are
// drawn.
bool isThreeValue (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::ThreeValueHorizontal || style == juce::Slider::ThreeValueVertical;
}
} // namespace

// True for the linear styles that run upwards. Rotary styles give false even when they are dragged
// vertically, since it is the drawn shape that counts here, not the mouse movement.
bool FamilyLookAndFeelBase::isVerticalStyle (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical ||
           style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;
}

void FamilyLookAndFeelBase::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                           bool isVertical, int thumbStart, int thumbSize, bool isMouseOver,
                                           bool isMouseDown)
{
    KeyboardScrollBar::draw (g, bar, LookAndFeelResources::keyboardPicture(), x, y, width, height, isVertical,
                             thumbStart, thumbSize, isMouseOver, isMouseDown);
}

// Draws a row as icon and name, and on wide rows size and date as well. A row that is not selected
// gets no fill, so the list's background shows through. The file, the supplied icon and the row
// index are ignored.
void FamilyLookAndFeelBase::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                                const juce::String& filename, juce::Image*,
                                                const juce::String& fileSizeDescription,
                                                const juce::String& fileTimeDescription, bool isDirectory,
                                                bool isItemSelected, int,
                                                juce::DirectoryContentsDisplayComponent& display)
{
    // The display interface is not itself a component, so this casts across to the object behind
    // it. With a component, colours set on that list win; without one, the look-and-feel's own
    // table answers.
    auto* listComponent = dynamic_cast<juce::Component*> (&display);
    const auto colourOf = [&] (int id)
    { return listComponent != nullptr ? listComponent->findColour (id) : findColour (id); };

    if (isItemSelected)
        g.fillAll (colourOf (juce::DirectoryContentsDisplayComponent::highlightColourId));

    const auto iconColour = juce::Colour (isItemSelected ? 0xffffffff : 0xff707070);
    // The icon box runs from x 6 to 26 and leaves 6 pixels free above and below, so a 32 pixel row
    // has 20 by 20 for it. The name starts at 32, which keeps a gap of 6.
    drawImageMask (g, isDirectory ? folderRowIcon : fileRowIcon,
                   juce::Rectangle<float> (6.0f, 6.0f, 20.0f, (float) (height - 12)), iconColour);

    const auto rowFont = fileRowFont (height);
    g.setColour (colourOf (juce::DirectoryContentsDisplayComponent::textColourId));
    g.setFont (rowFont);

    // Folders and narrow rows skip the columns and give the name all the width after the icon.
    if (!isDirectory && width > wideRowLimit)
    {
        // Columns start at 70 % and 80 % of the width. On a row of 500 the name lies in 32 to 350,
        // the size ends at 392 and the date runs from 400 to 492. The 8 pixels taken off keep the
        // right-aligned texts clear of the next column and of the row's edge.
        const auto sizeX = juce::roundToInt ((float) width * 0.7f), dateX = juce::roundToInt ((float) width * 0.8f);
        g.drawFittedText (filename, 32, 0, sizeX - 32, height, juce::Justification::centredLeft, 1);

        g.setFont (rowFont);
        g.setColour (juce::Colour (0xff555555));
        g.drawFittedText (fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight,
                          1);
        g.drawFittedText (fileTimeDescription, dateX, 0, width - 8 - dateX, height, juce::Justification::centredRight,
                          1);
        return;
    }

    g.drawFittedText (filename, 32, 0, width - 32, height, juce::Justification::centredLeft, 1);
}

// The browser that asks for the button takes ownership of it, hence the plain `new`.
juce::Button* FamilyLookAndFeelBase::createFileBrowserGoUpButton()
{
    auto* button = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);
    button->setEdgeIndent (3);

    juce::Path arrow;
    // Drawn from y 100 to y 0, and y grows downwards, so the arrow points up. The head takes the
    // upper half: 50 long and 100 wide on a shaft 40 thick. The units are free, as the button
    // scales its image to fit inside the edge indent.
    arrow.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);

    juce::DrawablePath image;
    image.setPath (arrow);
    // The colour is fixed when the button is made, so a later change of the text colour does not
    // recolour an existing arrow.
    image.setFill (findColour (juce::TextButton::textColourOffId));
    // The button keeps its own copy of the drawable, so a local variable is enough.
    button->setImages (&image);
    return button;
}

void FamilyLookAndFeelBase::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                        juce::DirectoryContentsDisplayComponent* list,
                                                        juce::FilePreviewComponent* preview,
                                                        juce::ComboBox* currentPathBox, juce::TextEditor* filenameBox,
                                                        juce::Button* goUpButton)
{
    layoutFileBrowserStrips (browser, list, preview, currentPathBox, filenameBox, goUpButton, 12);
}

// Stacks a path strip, the list and a file name strip, and skips any part passed as null. At 400
// by 300 with a divisor of 12 both strips are 25 high: the path box is 350 wide with the button in
// the last 50, the list gets y 25 to 275, and the name box gets the rest. The divisor must not be
// 0.
void FamilyLookAndFeelBase::layoutFileBrowserStrips (juce::FileBrowserComponent& browser,
                                                     juce::DirectoryContentsDisplayComponent* list,
                                                     juce::FilePreviewComponent* preview,
                                                     juce::ComboBox* currentPathBox, juce::TextEditor* filenameBox,
                                                     juce::Button* goUpButton, int stripDivisor)
{
    const auto w = browser.getWidth(), h = browser.getHeight();
    const auto top = juce::jmin (h, h / stripDivisor);
    // Written as the width less the button's share, so the box ends exactly where the button
    // begins, whatever the division rounds off: a width of 403 gives 353 and 50.
    const auto pathWidth = juce::jmin (w, w - w / 8);

    if (currentPathBox != nullptr)
        currentPathBox->setBounds (0, 0, pathWidth, top);
    if (goUpButton != nullptr)
        goUpButton->setBounds (w - w / 8, 0, w / 8, top);

    // The second strip takes no more than the first has left. With a divisor of 1 the top strip
    // fills the whole height, and both this strip and the list become 0 high, not negative.
    const auto bottom = juce::jmin (h / stripDivisor, h - top);
    const auto listHeight = h - top - bottom;
    if (filenameBox != nullptr)
        filenameBox->setBounds (0, top + listHeight, w, bottom);

    const juce::Rectangle<int> listArea (0, top, w, listHeight);
    if (preview != nullptr)
        preview->setBounds (listArea);
    // A null list stays null through the cast, so this one test covers both a missing list and one
    // that is not a component.
    if (auto* listComponent = dynamic_cast<juce::Component*> (list))
        listComponent->setBounds (listArea);
}

void FamilyLookAndFeelBase::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    // The border shares the combo box outline colour, so a look with a transparent outline there
    // gets menus without a border.
    g.setColour (findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);
}

void FamilyLookAndFeelBase::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                               bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                               const juce::String& text, const juce::String& shortcutKeyText,
                                               const juce::Drawable* icon, const juce::Colour* textColour)
{
    PopupMenuRow::draw (*this, g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text,
                        shortcutKeyText, icon, textColour, { 0.6f, false });
}

// Makes every row one and a half times the family font's height, rounded down: a font of 15 gives
// 22. The separator flag is ignored, so separators are as tall as items, and the width is left as
// the caller set it.
void FamilyLookAndFeelBase::getIdealPopupMenuItemSize (const juce::String&, bool, int, int&, int& idealHeight)
{
    idealHeight = (int) (font.getHeight() * 1.5f);
}

juce::Font FamilyLookAndFeelBase::getComboBoxFont (juce::ComboBox& box)
{
    // The frames size the family font for their own labels; a page's small boxes must still show
    // their text whole.
    const auto limit = (float) box.getHeight() * comboTextOfBoxHeight;
    // The limit can make the text smaller but not larger. A box that has no height yet gives a
    // limit of 0 and keeps the family font, which avoids a font without height.
    return limit > 0.0f && limit < font.getHeight() ? font.withHeight (limit) : font;
}

// Fills the background, then draws the text and the outline. While the label is being edited its
// text editor shows the text, so just the background and an undimmed outline are drawn here.
void FamilyLookAndFeelBase::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    auto outline = label.findColour (juce::Label::outlineColourId);

    if (!label.isBeingEdited())
    {
        // A control out of use still reads (a chord's notes while the chord is fixed): only a label
        // standing alone, a caption, dims.
        const auto showsAValue = dynamic_cast<juce::Slider*> (label.getParentComponent()) != nullptr ||
                                 dynamic_cast<juce::ComboBox*> (label.getParentComponent()) != nullptr;
        const auto alpha = label.isEnabled() || showsAValue ? 1.0f : 0.5f;
        const auto labelFont = labelTextFont (label);

        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));

        const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        // The number of lines is how many whole font heights fit the text area, but at least one:
        // 40 pixels at a font height of 15 allow two lines, and 10 pixels still allow one.
        KeptCaption::of (label).draw (g, { label.getText(), textArea, labelFont, label.getJustificationType(),
                                           juce::jmax (1, (int) ((float) textArea.getHeight() / labelFont.getHeight())),
                                           label.getMinimumHorizontalScale() });

        // Dims the outline along with the text, so a disabled caption fades as a whole.
        outline = outline.withMultipliedAlpha (alpha);
    }

    // Most labels have none, and a knob's value label repaints with every value: the framework
    // would blend the invisible edges all the same.
    if (!outline.isTransparent())
    {
        g.setColour (outline);
        g.drawRect (label.getLocalBounds());
    }
}

namespace
{
/** Halfway from `ground` to `ink`, or nearer `ink` where halfway falls under 7.5:1: small glyphs'
    strokes stay between their colour and the ground, so the colour keeps a margin over the 4.5:1
    that the drawn text must reach. */
juce::Colour dimmedInk (juce::Colour ink, juce::Colour ground)
{
    constexpr auto leastContrast = 7.5;
    return ColourContrast::shadeStandingOut (ground, ink, leastContrast, 0.5f);
}
} // namespace

void FamilyLookAndFeelBase::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box,
                                                                 juce::Label& label)
{
    // Contrast can be worked out only against a known ground, so an opaque background is needed
    // for `dimmedInk`.
    const auto ground = box.findColour (juce::ComboBox::backgroundColourId);
    const auto ink = box.findColour (juce::ComboBox::textColourId);
    // A see-through box shows whatever lies under it: dim as the framework does.
    g.setColour (ground.isOpaque() ? dimmedInk (ink, ground) : ink.withMultipliedAlpha (0.5f));

    // Asks the look-and-feel that the label itself uses, so the hint appears in the font that look
    // would give the label's own text.
    const auto labelFont = label.getLookAndFeel().getLabelFont (label);
    g.setFont (labelFont);
    const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    g.drawFittedText (box.getTextWhenNothingSelected(), textArea, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) textArea.getHeight() / labelFont.getHeight())),
                      label.getMinimumHorizontalScale());
}

// JUCE calls this again when the box is resized, so the font follows the box's height. The minimum
// scale set here is a static default: it holds for the whole process, not just for this box.
void FamilyLookAndFeelBase::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (0, 0, box.getWidth(), box.getHeight());
    // Fitted text is shortened from here on rather than squeezed sideways.
    juce::Font::setDefaultMinimumHorizontalScaleFactor (1.0f);
    label.setFont (getComboBoxFont (box));
}

// The common form: frame line colour, one thickness for both the outer and the centre frame, and
// the "UPD" variant allowed.
void FamilyLookAndFeelBase::drawBarSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           bool vertical, juce::Slider& slider, float frameThickness)
{
    drawBarSlider (g, x, y, width, height, sliderPos, vertical, slider,
                   { AppColourIds::frameLineColourId, frameThickness, frameThickness, true });
}

// Draws background, frame, value fill and a line at the value. `sliderPos` is a pixel position,
// not a proportion. The slider's component ID chooses the variant: "MID" fills from the centre,
// "UPD" has no frame and fills edge to edge, and any other ID fills from the bottom or the left.
void FamilyLookAndFeelBase::drawBarSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           bool vertical, juce::Slider& slider, const BarFrame& barFrame)
{
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillRect (x, y, width, height);

    const auto id = slider.getComponentID();
    // Where the frame allows no update variant, a slider with the ID "UPD" is drawn as a plain
    // bar.
    const auto isUpdate = barFrame.hasUpdateVariant && id == "UPD", isMid = id == "MID";
    const auto frame = slider.findColour (barFrame.colourId);

    if (!isUpdate)
    {
        g.setColour (frame);
        // The frame lies one pixel outside the bar, so it shows only if the slider leaves that
        // margin around it.
        g.drawRect (juce::Rectangle<int> (x - 1, y - 1, width + 2, height + 2).toFloat(), barFrame.thickness);
    }

    g.setColour (slider.findColour (isUpdate ? juce::Slider::rotarySliderFillColourId : juce::Slider::trackColourId));
    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;

    if (isMid)
    {
        if (vertical)
        {
            const auto mid = fh * 0.5f;
            // The two cases keep the height positive on either side of the centre. With a centre
            // at 50, a position of 30 fills 30 to 50 and one of 80 fills 50 to 80. At the centre
            // itself the fill is empty and the value line alone shows.
            g.fillRect (mid >= sliderPos ? juce::Rectangle<float> (fx + 0.5f, sliderPos, fw - 1.0f, mid - sliderPos)
                                         : juce::Rectangle<float> (fx + 0.5f, mid, fw - 1.0f, sliderPos - mid));
            g.setColour (frame);
            // This second frame encloses the upper half, and its lower edge marks the centre. For
            // a height of 100 it starts 2 above the bar and is 52 high, so it ends at 50.
            g.drawRect (juce::Rectangle<int> (x - 2, y - 2, width + 4, juce::roundToInt ((float) (height + 4) * 0.5f))
                            .toFloat(),
                        barFrame.centreThickness);
        }
        else
        {
            const auto mid = fw * 0.5f;
            g.fillRect (mid >= sliderPos ? juce::Rectangle<float> (sliderPos, fy + 0.5f, mid - sliderPos, fh - 1.0f)
                                         : juce::Rectangle<float> (mid, fy + 0.5f, sliderPos - mid, fh - 1.0f));
            g.setColour (frame);
            // The same for the left half: a width of 200 gives a frame 102 wide starting 2 to the
            // left, whose right edge falls on 100.
            g.drawRect (juce::Rectangle<int> (x - 2, y - 2, juce::roundToInt ((float) (width + 4) * 0.5f), height + 4)
                            .toFloat(),
                        barFrame.centreThickness);
        }
    }
    else if (isUpdate)
    {
        g.fillRect (vertical ? juce::Rectangle<float> (fx, sliderPos, fw, fy + fh - sliderPos)
                             : juce::Rectangle<float> (fx, fy, sliderPos - fx, fh));
    }
    else
    {
        g.fillRect (vertical ? juce::Rectangle<float> (fx + 0.5f, sliderPos, fw - 1.0f, fy + fh - sliderPos)
                             : juce::Rectangle<float> (fx, fy + 0.5f, sliderPos - fx, fh - 1.0f));
    }

    // Drawn last so that it lies over the fill and the frames. It also marks the value when the
    // fill has no length.
    g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
    if (vertical)
        g.drawLine (0.0f, sliderPos, fw, sliderPos, 2.0f);
    else
        g.drawLine (sliderPos, 0.0f, sliderPos, fh, 2.0f);
}

// Fills a five-sided pointer in a square of side `d`, with its tip at the middle of the top edge,
// then turns it clockwise about the square's centre by `direction` quarter turns. So 1 points
// right, 2 down, 3 left and 4, a full turn, up. The square stays in place whatever the direction.
void FamilyLookAndFeelBase::drawPointer (juce::Graphics& g, float x, float y, float d, juce::Colour colour,
                                         int direction)
{
    juce::Path p;
    p.startNewSubPath (x + d * 0.5f, y);
    p.lineTo (x + d, y + d * 0.6f);
    p.lineTo (x + d, y + d);
    p.lineTo (x, y + d);
    p.lineTo (x, y + d * 0.6f);
    p.closeSubPath();
    p.applyTransform (juce::AffineTransform::rotation ((float) direction * juce::MathConstants<float>::halfPi,
                                                       x + d * 0.5f, y + d * 0.5f));
    g.setColour (colour);
    g.fillPath (p);
}

void FamilyLookAndFeelBase::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                              float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                              juce::Slider& slider)
{
    const auto outline = slider.findColour (juce::Slider::rotarySliderOutlineColourId);
    const auto fill = slider.findColour (juce::Slider::rotarySliderFillColourId);

    g.setColour (outline);
    g.drawRect (x, y, width, height, 1);

    const auto inset = (float) width * 0.13f;
    const auto bounds = juce::Rectangle<float> ((float) x, (float) y, (float) width, (float) height).reduced (inset);
    const auto radius = juce::jmin (bounds.getWidth(), bounds.getHeight()) * 0.5f;
    const auto span = rotaryEndAngle - rotaryStartAngle;
    const auto toAngle = rotaryStartAngle + sliderPosProportional * span;
    // Small knobs get a thinner line, at most half the radius, so the ring does not close over its
    // centre: a radius of 4 gives a line of 2.
    const auto lineW = juce::jmin (3.0f, radius * 0.5f);
    // A stroke spreads to both sides of its path, so the path is moved in by half a line to keep
    // the outer edge on the radius.
    const auto arcRadius = radius - lineW * 0.5f;
    const auto centre = bounds.getCentre();
    const auto arcStroke = rotaryArcStroke (lineW);

    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillEllipse (juce::Rectangle<float> (arcRadius * 2.0f, arcRadius * 2.0f).withCentre (centre));

    const auto strokeArc = [&] (float from, float to, juce::Colour colour)
    {
        juce::Path arc;
        arc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, from, to, true);
        g.setColour (colour);
        g.strokePath (arc, arcStroke);
    };

    // The full range goes first, because the value arc is painted over part of it. A disabled
    // slider shows this ring and its thumb but no value arc.
    strokeArc (rotaryStartAngle, rotaryEndAngle, outline);

    if (slider.isEnabled())
    {
        auto from = rotaryStartAngle;
        // A range that goes below zero grows its arc from zero, not from the start. With an even
        // scale from -12 to 12 zero lies at 0.5, so a value of -6 fills from 0.25 to 0.5. Sorting
        // the two angles below covers values on either side.
        if (slider.getMinimum() < 0.0)
            from = rotaryStartAngle + (float) slider.valueToProportionOfLength (0.0) * span;
        strokeArc (juce::jmin (from, toAngle), juce::jmax (from, toAngle), fill);
    }

    const auto thumbCentre = centre.getPointOnCircumference (arcRadius, toAngle);
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillEllipse (juce::Rectangle<float> (lineW * 2.0f, lineW * 2.0f).withCentre (thumbCentre));
}

// Strokes the whole track, then the value part over it, then a round thumb and, for styles with
// limits, two pointers. Positions are in pixels along the track, and the low end is the bottom or
// the left.
void FamilyLookAndFeelBase::drawTrackSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                             float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                             juce::Slider& slider, const TrackLook& look)
{
    const auto vertical = isVerticalStyle (style);
    const auto twoValue = isTwoValue (style), threeValue = isThreeValue (style);
    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;
    const auto trackWidth = look.width;
    const auto& trackStroke = look.stroke;

    const juce::Point<float> start =
        vertical ? juce::Point<float> (fw * 0.5f, fy + fh) : juce::Point<float> (fx, fh * 0.5f);
    const juce::Point<float> end =
        vertical ? juce::Point<float> (fw * 0.5f, fy) : juce::Point<float> (fx + fw, fh * 0.5f);

    juce::Path track;
    track.startNewSubPath (start);
    track.lineTo (end);
    g.setColour (look.background);
    g.strokePath (track, trackStroke);

    const auto at = [&] (float pos)
    { return vertical ? juce::Point<float> (fw * 0.5f, pos) : juce::Point<float> (pos, fh * 0.5f); };
    const auto multiValue = twoValue || threeValue;
    const auto minPoint = multiValue ? at (minSliderPos) : start;
    const auto maxPoint = multiValue ? at (maxSliderPos)
                                     : (vertical ? juce::Point<float> (fx + fw * 0.5f, sliderPos)
                                                 : juce::Point<float> (sliderPos, fy + fh * 0.5f));
    // The value stroke ends here. A single value runs from the low end to the thumb, two values
    // from minimum to maximum, and three values from minimum to the current value, with the
    // maximum shown by its pointer alone.
    const auto thumbPoint = threeValue ? at (sliderPos) : maxPoint;

    juce::Path valueTrack;
    valueTrack.startNewSubPath (minPoint);
    valueTrack.lineTo (thumbPoint);
    g.setColour (look.value);
    g.strokePath (valueTrack, trackStroke);

    if (!twoValue)
    {
        const auto diameter = look.thumbDiameter;
        g.setColour (look.thumb);
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (thumbPoint));
    }

    if (!multiValue)
        return;

    // Half a pointer's size, less on very thin sliders. It offsets one pointer of each pair along
    // the track.
    const auto sr = juce::jmin (trackWidth, (vertical ? fw : fh) * 0.4f);
    const auto pointerSize = trackWidth * 2.0f;
    const auto pointerColour = slider.findColour (juce::Slider::thumbColourId);

    if (vertical)
    {
        // The pointers face each other across the track. With a track of 6 on a slider 40 wide
        // each is 12 in size: the minimum covers x 8 to 20 and points right, the maximum covers 20
        // to 32 and points left, so both tips touch the centre line. The limits keep them inside a
        // narrow slider.
        drawPointer (g, juce::jmax (0.0f, fx + fw * 0.5f - trackWidth * 2.0f), minSliderPos - trackWidth, pointerSize,
                     pointerColour, 1);
        drawPointer (g, juce::jmin (fx + fw - trackWidth * 2.0f, fx + fw * 0.5f), maxSliderPos - sr, pointerSize,
                     pointerColour, 3);
    }
    else
    {
        // Lying flat, the minimum sits above the track and points down, while the maximum sits
        // below it and points up.
        drawPointer (g, minSliderPos - sr, juce::jmax (0.0f, fy + fh * 0.5f - trackWidth * 2.0f), pointerSize,
                     pointerColour, 2);
        drawPointer (g, maxSliderPos - trackWidth, juce::jmin (fy + fh - trackWidth * 2.0f, fy + fh * 0.5f),
                     pointerSize, pointerColour, 4);
    }
}

void FamilyLookAndFeelBase::drawWideThumbTrackSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                      float sliderPos, float minSliderPos, float maxSliderPos,
                                                      juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // The track is a quarter of the slider's thickness, up to 6, and the thumb is twice that, so
    // the thumb takes at most half the thickness: 16 pixels give 4 and 8, 40 pixels give 6 and 12.
    const auto t = juce::jmin (6.0f, 0.25f * (float) (isVerticalStyle (style) ? width : height));
    drawTrackSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider,
                     { t, slider.findColour (juce::Slider::backgroundColourId),
                       slider.findColour (juce::Slider::trackColourId), slider.findColour (juce::Slider::thumbColourId),
                       2.0f * t,
                       juce::PathStrokeType (t, juce::PathStrokeType::curved, juce::PathStrokeType::rounded) });
}
