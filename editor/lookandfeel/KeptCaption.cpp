/*
 * Stores the placed lines beside the inputs they came from, so a repaint with equal inputs goes
 * straight to drawing.
 */
#include "editor/lookandfeel/KeptCaption.h"

// A field added to Source must be compared here too, or a change to it would leave the old lines
// on screen.
bool KeptCaption::Source::operator== (const Source& other) const
{
    return text == other.text && area == other.area && font == other.font && justification == other.justification &&
           maxLines == other.maxLines && squeeze == other.squeeze;
}

KeptCaption& KeptCaption::of (juce::Component& owner)
{
    static const juce::Identifier property ("keptCaption");
    auto& properties = owner.getProperties();

    if (auto* kept = dynamic_cast<KeptCaption*> (properties[property].getObject()))
        return *kept;

    auto* made = new KeptCaption();
    // The var holds a counted reference, so the property set keeps the object alive after this
    // function returns.
    properties.set (property, juce::var (made));
    return *made;
}

void KeptCaption::draw (juce::Graphics& g, Source source)
{
    if (!laidOutFrom.has_value() || !(*laidOutFrom == source))
    {
        lines = CaptionLines::layOut (source.text, source.area, source.font, source.justification, source.maxLines,
                                      source.squeeze);
        laidOutFrom = std::move (source);
    }
    CaptionLines::draw (g, lines);
}
