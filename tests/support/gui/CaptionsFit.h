#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Calls `check` for every label with text that `root` shows (itself and its ancestors up to
    `root` visible, with an area). */
template <typename Check>
void forEachShownCaption (juce::Component& root, Check&& check)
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
                check (*label);
            visit (*child);
        }
    };
    visit (root);
}

/** Every label with text that `root` shows is drawn whole: the font its look-and-feel draws it
    with (`getLabelFont`) is no taller than the label's text area, and its text, squeezed as far as
    the label allows, fits the lines that area holds, each word within one line. A failure names
    `where`, the text and the sizes. */
inline void expectCaptionsFit (juce::Component& root, const juce::String& where)
{
    forEachShownCaption (
        root,
        [&] (juce::Label& label)
        {
            auto& look = label.getLookAndFeel();
            const auto font = look.getLabelFont (label);
            const auto area = look.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
            const auto lines = juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight()));
            const auto squeeze = label.getMinimumHorizontalScale() > 0.0f
                                     ? label.getMinimumHorizontalScale()
                                     : juce::Font::getDefaultMinimumHorizontalScaleFactor();
            const auto what = where + ": \"" + label.getText() + "\" at " + juce::String (font.getHeight(), 1) +
                              " px in " + area.toString();
            EXPECT_LE (font.getHeight(), (float) area.getHeight() + 0.5f) << what;
            EXPECT_LE (font.getStringWidthFloat (label.getText()) * squeeze, (float) (area.getWidth() * lines)) << what;
            // Lines break between words only: each word fits a line of its own (to within the half
            // pixel that glyph metrics round to).
            for (const auto& word : juce::StringArray::fromTokens (label.getText(), false))
                EXPECT_LE (font.getStringWidthFloat (word) * squeeze, (float) area.getWidth() + 0.5f)
                    << what << ", the word \"" << word << "\"";
        });
}

/** Every label with text that `root` shows is drawn at least `pixels` high. */
inline void expectCaptionsAtLeast (juce::Component& root, float pixels, const juce::String& where)
{
    forEachShownCaption (root,
                         [&] (juce::Label& label)
                         {
                             EXPECT_GE (label.getLookAndFeel().getLabelFont (label).getHeight(), pixels)
                                 << where << ": \"" << label.getText() << "\" in " << label.getBounds().toString();
                         });
}
