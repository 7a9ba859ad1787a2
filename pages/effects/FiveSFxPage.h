#pragma once

#include "editor/controls/ZelkaLedButton.h"
#include "editor/controls/ZelkaRotarySlider.h"
#include "editor/graphs/FiveSXYPads.h"
#include "pages/effects/ZelkaDravikFxPage.h"

#include <array>

/** What the Zelka 5S and Dravik 5S effects pages do differently. */
struct FiveSFxModel
{
    /** An incoming CC 55 of this value or more switches the sync LED on. */
    int syncOnFrom;
    /** Whether an incoming delay variant other than "Ping-Pong" and "Stereo" is shown (as no
        selection) rather than ignored. */
    bool showsUnknownVariant;
    std::unique_ptr<FiveSXYPad> (*makePad)();
};

/** The effects page of the Zelka 5S and Dravik 5S editors: the two fixed effects, a chorus and a
    delay, with four knobs each, the delay's variant and clock-sync LED, and an X/Y pad whose axes
    are the two dry/wet mixes. Each knob sends NRPN 34/effect with its number as data MSB; the LED
    sends CC 55. The page assembles the instrument's NRPNs itself. In the small layout the frame
    shows one effect at a time (view 0 chorus, 1 delay). Message thread only. */
class FiveSFxPage : public ZelkaDravikFxPage,
                    private juce::Slider::Listener,
                    private juce::ComboBox::Listener,
                    private juce::Button::Listener,
                    private juce::ValueTree::Listener
{
public:
    enum Effect
    {
        chorus = 1,
        delay = 2
    };

    static constexpr int knobsPerEffect = 4;
    static constexpr int pingPongVariant = 2;
    static constexpr int stereoVariant = 3;

    ~FiveSFxPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Shows one effect in the small layout, as the frame's page switch does: 0 chorus, 1 delay. */
    void setShownEffect (int view);

    /** The delay time's caption: "Clock-Div" while synced, else the first name of the variant's list. */
    void updateTimeCaption();

    ZelkaRotarySlider& getKnob (Effect fx, int number) { return *rowOf (fx)[(size_t) number - 1]; }
    juce::ComboBox& getVariantBox() { return variantBox; }
    ZelkaLedButton& getSyncLed() { return syncLed; }
    FiveSXYPad& getPad() { return *pad; }
    juce::Label& getTitle (Effect fx) { return fx == chorus ? chorusTitle : delayTitle; }

    void resized() override;
    void paint (juce::Graphics&) override;

protected:
    FiveSFxPage (ZelkaDravikFrame& frame, int deviceIndex, const FiveSFxModel& model);

private:
    using Row = std::array<std::unique_ptr<ZelkaRotarySlider>, knobsPerEffect>;

    void sliderValueChanged (juce::Slider*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    void buildFxRow (Effect fx, const juce::StringArray& names);
    Row& rowOf (Effect fx) { return fx == chorus ? chorusKnobs : delayKnobs; }
    void sendFxNrpn (int fx, int dataMsb, int dataLsb);
    void sendControlChange (int controller, int value);
    void handleNrpn (const juce::MidiRPNMessage&) override;
    /** Moves the pad's axis to the mix knob's position, when it is elsewhere. */
    void followMix (Effect fx);
    juce::String delayTimeText (double value) const;
    juce::Rectangle<int> smallLayoutArea() const;

    const FiveSFxModel& model;
    juce::Label chorusTitle { {}, "Chorus" }, delayTitle { {}, "Delay" };
    Row chorusKnobs, delayKnobs;
    juce::ComboBox variantBox;
    ZelkaLedButton syncLed { {} };
    std::unique_ptr<FiveSXYPad> pad;
    const juce::Identifier xAxis { "X" }, yAxis { "Y" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FiveSFxPage)
};
