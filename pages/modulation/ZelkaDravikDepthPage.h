#pragma once

#include "editor/controls/ZelkaRotarySlider.h"
#include "pages/ZelkaDravikPage.h"
#include "pages/modulation/PageFrameLink.h"
#include "pages/modulation/device/DepthSources.h"

#include <array>

class TovinAppLayoutHelper;
class ZelkaFamilyLookAndFeel;

/** The depth page of the Zelka and Dravik models: one bipolar depth (-63..64) for each of eight
    performance sources, sent as NRPN 32/12 (data MSB the source number, data LSB the depth + 63)
    and set silently when the instrument reports the same NRPN with a 14-bit value. */
class ZelkaDravikDepthPage : public ZelkaDravikPage, public juce::Slider::Listener
{
public:
    /** The page of the frame's model. */
    static std::unique_ptr<ZelkaDravikDepthPage> create (ZelkaDravikFrame& frame, int deviceIndex);

    void setUiVal (const juce::MidiMessage& message, int source) override;
    void sliderValueChanged (juce::Slider*) override;

    void resized() override;
    void paint (juce::Graphics&) override;

    /** The knob of the source in knob order (Velo, AftT, Note, Expr or Z, X-, X+, Y-, Y+). */
    ZelkaRotarySlider& getKnob (int index) { return *knobs[(size_t) index]; }
    const juce::Label& getTitle() const { return titleLabel; }

protected:
    enum class NormalLayout
    {
        titleStripAndColumns, // Zelka 8
        grid                  // the others
    };

    ZelkaDravikDepthPage (ZelkaDravikFrame& frame, int deviceIndex, const DepthSources::Table& sources,
                          ZelkaFamilyLookAndFeel& look, NormalLayout normalLayout, int outlineColourId);

private:
    void layOutSmall();
    void layOutTitleStripAndColumns();
    void layOutGrid();

    PageFrameLink link;
    const DepthSources::Table& sources;
    ZelkaFamilyLookAndFeel& look;
    const NormalLayout normalLayout;
    const int outlineColourId;

    std::array<std::unique_ptr<ZelkaRotarySlider>, 8> knobs;
    juce::Label titleLabel;
    TovinAppLayoutHelper& layoutHelper;
    juce::MidiRPNDetector nrpnDetector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaDravikDepthPage)
};

class ZelkaDepthSection final : public ZelkaDravikDepthPage
{
public:
    ZelkaDepthSection (ZelkaDravikFrame& frame, int deviceIndex);
};

class DravikDepthSection final : public ZelkaDravikDepthPage
{
public:
    DravikDepthSection (ZelkaDravikFrame& frame, int deviceIndex);
};

class Zelka5SDepthSection final : public ZelkaDravikDepthPage
{
public:
    Zelka5SDepthSection (ZelkaDravikFrame& frame, int deviceIndex);
};

class Dravik5SDepthSection final : public ZelkaDravikDepthPage
{
public:
    Dravik5SDepthSection (ZelkaDravikFrame& frame, int deviceIndex);
};
