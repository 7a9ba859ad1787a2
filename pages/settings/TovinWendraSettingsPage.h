#pragma once

#include "editor/framework/UiSection.h"
#include "pages/settings/FirmwarePanel.h"
#include "pages/settings/device/TovinWendraSettingsTables.h"

class EditorFrame;
class WendraTextSlider;

/** The global-settings page of the Wendra and the Tovin synthesizer 2.0, one implementation
    walking its model's rows: each row a caption and its buttons or selector. A change sends its
    setting through the frame with the page's source; a report the frame passes on moves the row
    silently. The twins place the rows and add what is theirs. Message thread. */
class TovinWendraSettingsPage : public juce::Component,
                                public UiSection,
                                protected juce::Button::Listener,
                                protected juce::Slider::Listener
{
public:
    using Row = TovinWendraSettingsTables::Row;
    using Kind = TovinWendraSettingsTables::Kind;

    ~TovinWendraSettingsPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** The frame's firmware notice. */
    virtual void setFirmwareVersions (const juce::String& current, const juce::String& latest, bool newerAvailable);

    /** The row that `kind` names first (the model's only one of most kinds), or -1. */
    int rowOf (Kind kind, int direction = 0) const;
    int rowOfSetting (int settingId) const;
    const TovinWendraSettingsTables::Model& getTables() const { return tables; }

    juce::TextButton& getButton (int row, int index) const { return *rows[(size_t) row]->buttons[index]; }
    int getButtonCount (int row) const { return rows[(size_t) row]->buttons.size(); }
    WendraTextSlider& getSelector (int row) const { return *rows[(size_t) row]->selector; }
    juce::Label& getCaption (int row);
    juce::Label& getClockInUse() { return clockInUse; }
    FirmwarePanel& getFirmwarePanel() { return firmware; }
    /** The first button of `row` that is on, or -1. */
    int onButton (int row) const;

protected:
    /** The fields of the model's state object the page writes; null where there is none. */
    struct StateFields
    {
        int* midiChannel = nullptr;
        int* mpeEnabled = nullptr;
        int* mpeMasterChannel = nullptr;
        int* mpeChannelCount = nullptr;
        bool* omniEnabled = nullptr;
    };

    TovinWendraSettingsPage (EditorFrame& frame, const TovinWendraSettingsTables::Model& tables, juce::ValueTree tree,
                             const juce::String& firmwareCaption);

    virtual StateFields stateFields() const = 0;
    /** After a touch-sensitivity setting left. */
    virtual void touchSent() {}

    /** Gives buttons and captions their long texts, or the short ones of the small layout. */
    void useTexts (bool shortTexts);
    /** The controls of `row` (caption included), for placing and showing. */
    juce::Array<juce::Component*> componentsOf (int row);

    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;

    EditorFrame& frame;
    const TovinWendraSettingsTables::Model& tables;
    juce::ValueTree deviceTree;
    FirmwarePanel firmware;

private:
    struct RowControls
    {
        juce::Label caption;
        juce::OwnedArray<juce::TextButton> buttons;
        std::unique_ptr<WendraTextSlider> selector;
    };

    void build (int index);
    void clicked (int row, int index, juce::Button& button);
    void selected (int row, int value);
    void chooseChannel (int channel);
    void mirror (const Row& row, int index);
    void send (int settingId, std::initializer_list<int> data);

    void report (const juce::MidiMessage& message);
    void showOn (int row, int index);
    void showClockSource (int source);
    void showSelector (int row, int value);

    std::vector<std::unique_ptr<RowControls>> rows;
    juce::Label clockInUse;
    bool shortTexts = false;
};
