#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Every label with text that `root` shows (itself and its ancestors up to `root` visible, with an
    area) is drawn whole: the font its look-and-feel draws it with (`getLabelFont`) is no taller
    than the label's text area, and its text, squeezed as far as the label allows, fits the lines
    that area holds. A failure names `where`, the text and the sizes. */
inline void expectCaptionsFit (juce::Component& root, const juce::String& where)
{
    const auto shows = [&root] (juce::Component& component)
    {
        for (auto* c = &component; c != &root; c = c->getParentComponent())
            if (c == nullptr || !c->isVisible() || c->getBounds().isEmpty())
                return false;
        return true;
    };

    std::function<void (juce::Component&)> visit = [&] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* label = dynamic_cast<juce::Label*> (child);
                label != nullptr && label->getText().isNotEmpty() && shows (*label))
            {
                auto& look = label->getLookAndFeel();
                const auto font = look.getLabelFont (*label);
                const auto area = look.getLabelBorderSize (*label).subtractedFrom (label->getLocalBounds());
                const auto lines = juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight()));
                const auto squeeze = label->getMinimumHorizontalScale() > 0.0f
                                         ? label->getMinimumHorizontalScale()
                                         : juce::Font::getDefaultMinimumHorizontalScaleFactor();
                const auto what = where + ": \"" + label->getText() + "\" at " + juce::String (font.getHeight(), 1) +
                                  " px in " + area.toString();
                EXPECT_LE (font.getHeight(), (float) area.getHeight() + 0.5f) << what;
                EXPECT_LE (font.getStringWidthFloat (label->getText()) * squeeze, (float) (area.getWidth() * lines))
                    << what;
            }
            visit (*child);
        }
    };
    visit (root);
}
