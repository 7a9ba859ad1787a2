#pragma once

#include "app/popups/QVT_Popup.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The update panel a device tab shows while its instrument is being updated. It mirrors the
    device tree's `Updater` node, which the update engine writes: a title naming the instrument, a
    state line in the musician's words, an instruction, an error box, a progress bar or busy
    indicator, and the Continue and Exit buttons. The only thing it writes is the node's `State`
    ("Confirmed" from Continue, "Stopping" from Exit).

    Each `State` text is matched against the table of known states; the last entry that the text
    contains wins, so "Sending firmware 1 of 3" reads as "Sending" and "Confirmed" as "Confirmed",
    not "Confirm". A text that matches none keeps the last recognised state, whose action runs
    again.

    A panel built while an update runs takes the update up where it stands. */
class Velto_Updater_View : public juce::Component, private juce::ValueTree::Listener, public QVT_Popup::Listener
{
public:
    explicit Velto_Updater_View (juce::ValueTree deviceTree);
    ~Velto_Updater_View() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The index in the state table of the entry that the text matches, -1 for none. */
    static int matchState (const juce::String& stateText);
    /** The caption of an update channel (`Type`): "dev" reads "DEVELOPER", and so on. */
    static juce::String channelCaptionFor (const juce::String& type);

    const juce::Label& getStateLabel() const noexcept { return stateLabel; }
    const juce::Label& getInstructionLabel() const noexcept { return instructionLabel; }
    const juce::Label& getErrorLabel() const noexcept { return errorLabel; }
    const juce::Label& getChannelCaption() const noexcept { return channelCaption; }
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }
    const juce::ProgressBar& getProgressBar() const noexcept { return progressBar; }
    juce::TextButton& getContinueButton() noexcept { return continueButton; }
    juce::TextButton& getExitButton() noexcept { return exitButton; }
    double getProgressValue() const noexcept { return progressValue; }
    bool isSendingMode() const noexcept { return sendingMode; }

    /** The progress value that makes the bar show its busy indicator. */
    static constexpr double busyProgress = -0.0001;
    /** The panel's controls keep to a centred area of at most this size. */
    static constexpr int contentWidth = 640, contentHeight = 360;

private:
    enum class Page
    {
        progress,
        instruction,
        none,
        instructionWhenGiven // the instruction page when there is an instruction, else the progress page
    };

    struct StateRow
    {
        const char* name;
        void (Velto_Updater_View::*action)();
        Page page;
    };
    static const StateRow stateTable[];

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void showCurrentUpdate();
    void runStateActions();
    void showBusy();
    void showError (const juce::String& error);
    void showPage (Page page);
    void setButtonsVisible (bool showContinue, bool showExit);
    void openSuccessPopup();

    void noAction() {}
    void explainUnresponsiveSynth();
    void showChannelCaption();
    void hideChannelCaption();
    void offerExit();
    void askForConfirmation();
    void hideContinue();
    void startSending();

    juce::Rectangle<int> contentArea() const;
    /** The full-width cell of `height` rows from `row` of the panel's grid, without margins. */
    juce::Rectangle<int> gridCell (int row, int height) const;
    /** The red-tinted box the error label lies in, inside the card. */
    juce::Rectangle<int> errorBoxArea() const;
    juce::String updaterText (const char* property) const;
    /** The device's name and suffix ("Zelka 8 #2"). */
    juce::String instrumentName() const;

    juce::ValueTree device, updater, discovery;

    juce::Label titleLabel, stateLabel;
    juce::Array<juce::Component*> pages;
    double progressValue = 0.0; // before the bar, which reads it as it is built
    juce::ProgressBar progressBar { progressValue };
    juce::Label instructionLabel, errorLabel;
    juce::TextButton exitButton, continueButton;
    juce::Label channelCaption;
    int lastStateIndex = -1;
    bool sendingMode = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Velto_Updater_View)
};
