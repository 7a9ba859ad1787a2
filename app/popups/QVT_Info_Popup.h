#pragma once

#include "app/popups/QVT_Popup.h"

/** A title, a message and a row of buttons: the popup for errors, confirmations and questions.
    A press reports the button's index (its position in the list of texts) and closes the popup.
    Without buttons it closes on Return or a click on the veil, reporting nothing. */
class QVT_Info_Popup : public QVT_Popup, private juce::Button::Listener
{
public:
    /** Opens the popup on the overlay of the window that opener is in (null: the main window). An
        empty title or message leaves that label out. */
    QVT_Info_Popup (juce::Component* opener, int tagToUse, const juce::String& title, const juce::String& message,
                    const juce::StringArray& buttonTexts);

    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }
    const juce::Label& getMessageLabel() const noexcept { return messageLabel; }
    int getNumButtons() const noexcept { return buttons.size(); }
    juce::TextButton* getButton (int index) const noexcept { return buttons[index]; }

    /** Gives the application-wide look-and-feel's header font to the title. */
    static constexpr const char* titleComponentName = "InfoHeader";

private:
    void layoutContent (juce::Graphics& g, juce::Rectangle<int> area) override;
    void buttonClicked (juce::Button* button) override;

    juce::Label titleLabel;
    juce::Label messageLabel;
    juce::OwnedArray<juce::TextButton> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVT_Info_Popup)
};
