#pragma once

#include "app/popups/QVT_Popup.h"

/** The companion of a long operation: asks first ("Always Yes", "Yes", "No"), then shows a progress
    bar while the operation runs, and ends by closing itself or by offering "Done".

    Reported indices: 0 "Always Yes" and 1 "Yes" start the progress and leave the popup open;
    2 "No" and 3 "Done" close it. The owner updates message and progress on the message thread. */
class QVT_Loading_Popup : public QVT_Popup, private juce::Button::Listener
{
public:
    enum ButtonIndex
    {
        alwaysYesButton = 0,
        yesButton,
        noButton,
        doneButton
    };

    /** Opens the popup on the overlay of the window that opener is in. The title and the second
        text are not shown. With autoClose it shows only progress: it never asks and never waits
        for "Done". */
    QVT_Loading_Popup (juce::Component* opener, const juce::String& title, const juce::String& secondText,
                       const juce::String& message, bool autoClose);

    void setMessage (const juce::String& message);
    /** Starts counting again towards n steps. */
    void setTotal (int n);
    /** One step done. */
    void increment();
    /** Hides the question's buttons and shows the progress bar. */
    void showProgress();
    /** Hides the bar; closes when closeNow or autoClose is set, else offers "Done". */
    void finish (bool closeNow);

    double getProgress() const noexcept { return progress; }
    const juce::Label& getMessageLabel() const noexcept { return messageLabel; }
    const juce::ProgressBar& getProgressBar() const noexcept { return progressBar; }
    juce::TextButton* getButton (int index) const noexcept { return buttons[index]; }

private:
    void layoutContent (juce::Graphics& g, juce::Rectangle<int> area) override;
    void buttonClicked (juce::Button* button) override;

    juce::Label messageLabel;
    juce::OwnedArray<juce::TextButton> buttons;
    int total = 1;
    int count = 0;
    double progress = 0.0;
    juce::ProgressBar progressBar { progress };
    const bool autoClose;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVT_Loading_Popup)
};
