/*
 * Helpers for editor tests: they fake a left-button mouse event, render components to images and
 * compare colours within a tolerance. Snapshots can be paired with captions and passed to the
 * sheet writer, which measures them all before drawing, since the sheet's size must be known
 * first.
 */
#include "EditorTestSupport.h"

#include "support/Pictures.h"

juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys modifiers,
                               bool wasDragged)
{
    const auto now = juce::Time::getCurrentTime();
    // The press position and time equal the event's own, so the distance from the drag start is
    // zero even when wasDragged is true.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             modifiers.withFlags (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, position, now, 1, wasDragged);
}

juce::Image snapshotOf (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

juce::File writeContactSheet (const juce::String& name, const ContactSheet& images)
{
    constexpr int gap = 12;
    constexpr int captionHeight = 18;
    // Starts with the left margin; each picture then adds its width and a gap, so widths 100 and
    // 50 give 12 + 112 + 62 = 186.
    auto width = gap;
    auto height = 0;

    for (const auto& [caption, image] : images)
    {
        width += image.getWidth() + gap;
        height = juce::jmax (height, image.getHeight());
    }

    juce::Image sheet (juce::Image::ARGB, width, height + captionHeight + 2 * gap, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff5c6670)); // a neutral grey, so transparent parts show as such
    g.setFont (12.0f);

    auto x = gap;

    for (const auto& [caption, image] : images)
    {
        g.drawImageAt (image, x, gap);
        g.setColour (juce::Colours::white);
        g.drawText (caption, x, gap + height + 2, juce::jmax (image.getWidth(), 60), captionHeight,
                    juce::Justification::centredLeft);
        x += image.getWidth() + gap;
    }

    const auto file = Pictures::inTempFolder ("vaz_editor_snapshots", name);
    Pictures::write (sheet, file);
    return file;
}

bool coloursClose (juce::Colour a, juce::Colour b, int tolerance)
{
    // The limit is inclusive: at tolerance 2, 100 matches 102 but not 103.
    const auto near = [tolerance] (juce::uint8 x, juce::uint8 y) { return std::abs ((int) x - (int) y) <= tolerance; };
    return near (a.getAlpha(), b.getAlpha()) && near (a.getRed(), b.getRed()) && near (a.getGreen(), b.getGreen()) &&
           near (a.getBlue(), b.getBlue());
}
