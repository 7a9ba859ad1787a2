#include "editor/controls/ValueAreaRepaint.h"

ValueAreaRepaint::ValueAreaRepaint (juce::Component& controlToNarrow, AreaOf areaOfValue)
    : control (controlToNarrow)
    , valueArea (std::move (areaOfValue))
{
}

void ValueAreaRepaint::install (juce::Component& control, AreaOf valueArea)
{
    control.setCachedComponentImage (new ValueAreaRepaint (control, std::move (valueArea)));
}

bool ValueAreaRepaint::invalidateAll()
{
    // An area repaint comes back through `invalidate`, which lets it reach the window.
    control.repaint (valueArea());
    return false;
}
