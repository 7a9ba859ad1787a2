#pragma once

#include "pages/ZelkaDravikPage.h"
#include "pages/settings/FirmwarePanel.h"
#include "pages/settings/device/ZelkaDravikSettingsTables.h"

#include <array>

class ZelkaButton;
class ZelkaTextSlider;
class ZelkaDravikState;

/** The global-settings page of the four Zelka and Dravik editors, one implementation walking its
    model's control table: MIDI channel, filters and thru, clock, keyboard, display, MPE, joystick
    or XYZ, outputs, poly chain and auto load, with the firmware panel. Every change sends one
    setting (two for USB Thru); every reply and settings dump that the frame passes on moves the
    controls silently.

    In the normal layout the settings are spread over "Page 1" and "Page 2"; in the small layout
    the frame shows view 0 ("MIDI") or view 1 ("Settings", one group at a time by the chooser). */
class ZelkaDravikSettingsPage : public ZelkaDravikViewedPage,
                                private juce::Slider::Listener,
                                private juce::Button::Listener,
                                private juce::ComboBox::Listener
{
public:
    using Tables = ZelkaDravikSettingsTables::Model;
    using Control = ZelkaDravikSettingsTables::Control;

    ZelkaDravikSettingsPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree);
    ~ZelkaDravikSettingsPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** The instrument's firmware, the latest one, and whether the latest is newer. */
    void setFirmwareVersions (const juce::String& current, const juce::String& latest, bool newerAvailable);
    /** 0 the MIDI view, 1 the Settings view, of the small layout; lays the page out again. */
    void setSmallScreenView (int view);
    /** Sub-page 0 ("Page 1") or 1 ("Page 2") of the normal layout. */
    void showPage (int page);

    const Tables& getTables() const { return tables; }
    /** The control of table row `index`: a ZelkaToggleButton or a ZelkaTextSlider. */
    juce::Component& getControl (int index) const { return *controls[(size_t) index]; }
    /** The control captioned `caption`, or null. */
    juce::Component* findControl (const juce::String& caption) const;
    ZelkaButton& getFilterButton (int direction, int bit) const;
    FirmwarePanel& getFirmwarePanel() { return firmware; }
    ZelkaButton& getPageButton (int page) const { return *pageButtons[(size_t) page]; }
    juce::ComboBox& getGroupChooser() { return groupChooser; }
    juce::Label& getTitle() { return title; }
    int getShownPage() const { return shownPage; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* chooser) override;

    void buildControls();
    void send (const Control& control, int value);
    void sendTo (ZelkaDravikSettingsTables::Route route, const juce::MidiMessage& message);
    void changed (const Control& control, int value);
    void writeChannel (int channel);
    void writeOmni (bool on);
    void sendAudioInFx (bool on);

    void takeReply (const juce::MidiMessage& message);
    void takeDump (const juce::MidiMessage& message);
    void takeControlChange (const juce::MidiMessage& message);
    void showValue (int index, int value);
    void showFilterMask (int direction, int mask);
    void showThru (int bits);
    void enableByMpe (int specialOwner, bool on);
    int indexOf (ZelkaDravikSettingsTables::Special special) const;
    int indexOfSetting (int settingId) const;

    void layOutNormal();
    void layOutSmall();
    void setFonts();
    ZelkaDravikState* modelState() const;

    const Tables& tables;
    juce::ValueTree deviceTree;
    FirmwarePanel firmware;
    std::vector<std::unique_ptr<juce::Component>> controls;
    std::array<std::unique_ptr<ZelkaButton>, 2> pageButtons;
    std::array<std::array<std::unique_ptr<ZelkaButton>, 8>, 2> filterButtons;
    std::array<juce::Label, 2> filterLabels;
    juce::Label title;
    juce::ComboBox groupChooser;
    juce::MidiRPNDetector nrpnDetector;
    int shownPage = 0;
    int selectedGroup = 0;
};

using ZelkaSettingsSection = ZelkaDravikSettingsPage;
using DravikSettingsSection = ZelkaDravikSettingsPage;
using Dravik5SSettingsSection = ZelkaDravikSettingsPage;
using Zelka5SSettingsSection = ZelkaDravikSettingsPage;
