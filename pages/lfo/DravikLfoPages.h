#pragma once

#include "editor/graphs/DravikWaveformSlider.h"
#include "pages/lfo/ZelkaDravikLfoPage.h"

/** The LFO pages of the Dravik 8, Dravik 5S and Zelka 5S: a shape knob that names its shape, a
    mode selector and the rate knob, whose clock range names the twenty shared clock divisions.
    The sync state travels as this LFO's bit of the frame's CC 52, which the frame keeps and sends
    (`setLfoModeBit`) before the page sends the rate. */
class DravikLfoPage : public ZelkaDravikLfoPage, private juce::ComboBox::Listener
{
public:
    void resized() override;
    void paint (juce::Graphics& g) override;

    DravikWaveformSlider& getShapeKnob() { return shapeSlider; }
    juce::ComboBox& getModeBox() { return modeBox; }

protected:
    DravikLfoPage (ZelkaDravikFrame& frame, int deviceIndex, int lfoNumber);

private:
    std::optional<bool> syncIn (int controller, int value) const override;
    void syncCrossed (bool nowSynced) override;
    void shapeIn (int value) override;
    void modeIn (int mode) override;

    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    void layOutSmall();
    void layOutNormal();

    const int modelId;
    DravikWaveformSlider shapeSlider { 0 };
    juce::ComboBox modeBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DravikLfoPage)
};

/** A page class of a model (25 Dravik 8, 26 Dravik 5S, 27 Zelka 5S) and LFO. */
template <int ModelId, int LfoNumber>
class DravikFamilyLfoSection final : public DravikLfoPage
{
public:
    DravikFamilyLfoSection (ZelkaDravikFrame& frame, int deviceIndex)
        : DravikLfoPage (frame, deviceIndex, LfoNumber)
    {
    }
};

using DravikLfo1Section = DravikFamilyLfoSection<25, 1>;
using Dravik5SLfo1Section = DravikFamilyLfoSection<26, 1>;
using Dravik5SLfo2Section = DravikFamilyLfoSection<26, 2>;
using Zelka5SLfo1Section = DravikFamilyLfoSection<27, 1>;
using Zelka5SLfo2Section = DravikFamilyLfoSection<27, 2>;

/** The Dravik 8's LFO 2 page class, built twice: for LFO 2 and, with `isLfo3`, LFO 3. */
class DravikLfo2Section final : public DravikLfoPage
{
public:
    DravikLfo2Section (ZelkaDravikFrame& frame, int deviceIndex, bool isLfo3)
        : DravikLfoPage (frame, deviceIndex, isLfo3 ? 3 : 2)
    {
    }
};
