/*
 * Takes one popup through a question, a progress bar and a closing "Done" by switching the
 * visibility of controls that are all created at the start. "Always Yes" and "Yes" show the bar
 * and report to the owner, who sets the total, counts the steps and calls `finish`. With
 * `autoClose` the question is skipped and `finish` closes the popup.
 */
#include "app/popups/QVT_Loading_Popup.h"

QVT_Loading_Popup::QVT_Loading_Popup (juce::Component* opener, const juce::String&, const juce::String&,
                                      const juce::String& message, bool shouldAutoClose)
    : QVT_Popup (opener, 0, false)
    , autoClose (shouldAutoClose)
{
    messageLabel.setInterceptsMouseClicks (false, false);
    messageLabel.setText (message, juce::dontSendNotification);
    messageLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (messageLabel);

    addChildComponent (progressBar);

    // The order must match `ButtonIndex`, whose values index `buttons` and are what listeners
    // receive.
    for (const auto* text : { "Always Yes", "Yes", "No", "Done" })
    {
        auto* button = buttons.add (std::make_unique<juce::TextButton>());
        button->setButtonText (text);
        button->addListener (this);
        addChildComponent (button);
    }

    if (autoClose)
    {
        progressBar.setVisible (true);
    }
    else
    {
        for (auto index : { alwaysYesButton, yesButton, noButton })
            buttons[index]->setVisible (true);
    }

    openOnOverlay();
}

void QVT_Loading_Popup::setMessage (const juce::String& message)
{
    messageLabel.setText (message, juce::dontSendNotification);
}

void QVT_Loading_Popup::setTotal (int n)
{
    total = n;
    count = 0;
    progress = 0.0;
}

// The bar holds a reference to `progress` and polls it, so assigning is enough. After `setTotal
// (4)`, three calls give 0.75; the count is not capped at the total.
void QVT_Loading_Popup::increment()
{
    ++count;
    // A total of 0 or less has no meaningful fraction: show the bar full rather than divide by it.
    progress = total > 0 ? (double) count / total : 1.0;
}

void QVT_Loading_Popup::showProgress()
{
    for (auto* button : buttons)
        button->setVisible (false);

    progressBar.setVisible (true);
}

void QVT_Loading_Popup::finish (bool closeNow)
{
    progressBar.setVisible (false);

    // Closing deletes the popup, so the caller must not use it afterwards.
    if (closeNow || autoClose)
        close();
    else
        buttons[doneButton]->setVisible (true);
}

void QVT_Loading_Popup::layoutContent (juce::Graphics&, juce::Rectangle<int> area)
{
    const auto side = (int) (area.getWidth() * 0.05);
    const auto vertical = (int) (area.getHeight() * 0.1);
    const juce::Rectangle<int> inner (area.getX() + side, area.getY() + vertical,
                                      juce::jmax (0, area.getWidth() - 2 * side),
                                      juce::jmax (0, area.getHeight() - 2 * vertical));

    const auto messageHeight = juce::jmin (inner.getHeight(), (int) (inner.getHeight() * 0.666));
    messageLabel.setBounds (inner.withHeight (messageHeight));

    // The bar, "Done" and the three question buttons share the row; the state decides which show.
    const auto row = inner.withTrimmedTop (messageHeight);
    // "Done" is centred on its own, so only the other three share the width: a row of 360 gives
    // slots of 120 and a "Done" of 180, starting 90 in.
    const auto slotWidth = row.getWidth() / (buttons.size() - 1);
    progressBar.setBounds (row);

    const auto doneWidth = (int) (slotWidth * 1.5);
    buttons[doneButton]->setBounds (row.getX() + (row.getWidth() - doneWidth) / 2, row.getY(), doneWidth,
                                    row.getHeight());

    const auto gap = (int) (row.getHeight() * 0.1);
    for (auto index : { alwaysYesButton, yesButton, noButton })
        buttons[index]->setBounds (row.getX() + index * slotWidth + gap, row.getY(),
                                   juce::jmax (0, slotWidth - 2 * gap), row.getHeight());
}

void QVT_Loading_Popup::buttonClicked (juce::Button* button)
{
    const auto index = buttons.indexOf (dynamic_cast<juce::TextButton*> (button));

    if (index == noButton || index == doneButton)
    {
        reportResult (index, true);
        return;
    }

    // Must come before the report. A listener may call `finish` within it, and showing the bar
    // afterwards would hide "Done" again; it may also close the popup, leaving no object to work
    // on.
    showProgress();
    reportResult (index, false);
}
