#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

/** The few numbers in which the two Tovin looks' shared drawing differs. */
struct TovinFlatStyle
{
    float buttonFontCap;        // the caption font's greatest height
    float captionIndentDivisor; // the caption's side indents are capped at the font height / this
    float arrowHalfWidth;       // each combo triangle's half width, as a share of the arrow area's width
    float arrowApexOffset;      // each apex's distance from the arrow area's top or bottom, as a share of its height
    bool popupFontFitsRow;      // popup text shrinks to 0.4 of the row
};

/** What the first Tovin synthesizer's look and the rhythm machine's look draw alike on top of the
    framework look they build on (Base): flat square buttons with a 1-pixel frame, captions and
    labels named "TovinFont" (labels at their own size), a narrow combo-box font, a combo box with
    two triangles, and compact popup rows with an icon column 0.4 of the row high. Each look
    supplies its button colour rule and its frame colour. */
template <typename Base>
class TovinFlatLook : public Base
{
public:
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isHighlighted,
                               bool isDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;

    /** The label's own font under the name "TovinFont": the controls and pages size their
        captions to their cells. */
    juce::Font getLabelFont (juce::Label&) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    /** The colour a button paints for its toggle state, the given colour and the mouse. */
    virtual juce::Colour buttonFillColour (const juce::Button&, juce::Colour given, bool isHighlighted,
                                           bool isDown) const = 0;

    /** Scales the button captions' greatest height by `scale`: an editor drawn at another size
        than its style was made for shows its captions in proportion. */
    void setButtonFontScale (float scale) { buttonFontScale = juce::jmax (0.0f, scale); }

    static constexpr const char* fontName = "TovinFont";
    const TovinFlatStyle flatStyle;

protected:
    template <typename... BaseArguments>
    explicit TovinFlatLook (TovinFlatStyle styleToUse, BaseArguments&&... baseArguments)
        : Base (std::forward<BaseArguments> (baseArguments)...)
        , flatStyle (styleToUse)
    {
    }

    /** The 1-pixel frame around every button. */
    virtual juce::Colour buttonFrameColour() const = 0;

private:
    float buttonFontScale = 1.0f;
};
