/*
 * Fills a popup with an optional title, an optional message and one button per given text, then
 * sizes them in proportion to the content area. The base class calls `layoutContent` from its
 * paint, so the bounds are worked out again with each paint. A press travels through
 * `buttonClicked` to the base class's `reportResult`.
 */
#include "app/popups/QVT_Info_Popup.h"

namespace
{
void showText (juce::Label& label, const juce::String& text, juce::Component& parent)
{
    // Clicks fall through to the popup, which can then be dragged by its text as well.
    label.setInterceptsMouseClicks (false, false);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    parent.addAndMakeVisible (label);
}
} // namespace

QVT_Info_Popup::QVT_Info_Popup (juce::Component* opener, int tagToUse, const juce::String& title,
                                const juce::String& message, const juce::StringArray& buttonTexts)
    : QVT_Popup (opener, tagToUse, buttonTexts.isEmpty())
{
    titleLabel.setName (titleComponentName);

    // A label left out here still has its height reserved by the layout.
    if (title.isNotEmpty())
        showText (titleLabel, title, *this);

    if (message.isNotEmpty())
        showText (messageLabel, message, *this);

    for (const auto& text : buttonTexts)
    {
        auto* button = buttons.add (std::make_unique<juce::TextButton>());
        button->setButtonText (text);
        button->addListener (this);
        addAndMakeVisible (button);
    }

    // Comes last, so that the popup is shown with its content in place.
    openOnOverlay();
}

void QVT_Info_Popup::layoutContent (juce::Graphics&, juce::Rectangle<int> area)
{
    const auto count = buttons.size();

    // Narrow side margins under a row of buttons, wide ones around a single button or none.
    const auto side = (int) (area.getWidth() * (count >= 2 ? 0.05 : 0.2));
    const auto innerWidth = juce::jmax (0, area.getWidth() - 2 * side);
    const auto innerX = area.getX() + side;
    const auto innerHeight =
        juce::jmax (0, area.getHeight() - juce::jmin (area.getHeight(), (int) (area.getHeight() * 0.05)));

    // Title one sixth of the height, message half, the buttons the rest.
    const auto unit = (int) (innerHeight / 6.0);
    const auto titleHeight = juce::jmin (innerHeight, unit);
    const auto messageHeight = juce::jmin (innerHeight - titleHeight, (int) (unit * 3.0));
    titleLabel.setBounds (innerX, area.getY(), innerWidth, titleHeight);
    messageLabel.setBounds (innerX, area.getY() + titleHeight, innerWidth, messageHeight);

    // Also keeps the division by `count` below from meeting zero.
    if (count == 0)
        return;

    const auto rowTop = area.getY() + titleHeight + messageHeight;
    const auto rowHeight = innerHeight - titleHeight - messageHeight;
    const auto slotWidth = innerWidth / count;
    const auto gap = (int) (rowHeight * 0.1);

    for (int i = 0; i < count; ++i)
        buttons[i]->setBounds (innerX + i * slotWidth + gap, rowTop + gap, juce::jmax (0, slotWidth - 2 * gap),
                               juce::jmax (0, rowHeight - 2 * gap));
}

void QVT_Info_Popup::buttonClicked (juce::Button* button)
{
    // Nothing may follow this call, as it closes and so deletes the popup.
    reportResult (buttons.indexOf (dynamic_cast<juce::TextButton*> (button)), true);
}
