#pragma once

#include "editor/controls/ZelkaRotarySlider.h"
#include "editor/graphs/EnvelopeGraphs.h"
#include "pages/ZelkaDravikPage.h"
#include "pages/envelopes/device/EnvelopePageTables.h"

/** The filter, amplitude and modulation envelope pages of the four Zelka and Dravik editors: one
    implementation, each page class a row of `EnvelopePageTables`. Four knobs (attack to release),
    a depth knob, a curve selector and a graph that follows the knobs. Every edit leaves as one
    control change through the frame's `sendMidi` with the page's source code; every control change
    the frame hands over from the instrument (code 3) moves its control without a notice, so
    nothing echoes. */
class ZelkaDravikEnvelopePage : public ZelkaDravikPage, private juce::Slider::Listener, private juce::ComboBox::Listener
{
public:
    using Kind = EnvelopePageTables::Kind;

    enum Knob
    {
        attack,
        decay,
        sustain,
        release,
        depth
    };

    /** The twin of the frame's model. */
    static std::unique_ptr<ZelkaDravikEnvelopePage> create (ZelkaDravikFrame& frame, int deviceIndex, Kind kind);

    ~ZelkaDravikEnvelopePage() override;

    /** A SysEx of the maker is only logged; a control change counts only with code 3. */
    void setUiVal (const juce::MidiMessage& message, int source) override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    const EnvelopePageTables::Row& getRow() const { return row; }
    ZelkaRotarySlider& getKnob (Knob knob) { return *knobs[(size_t) knob]; }
    juce::ComboBox& getCurveBox() { return curveBox; }
    ZelkaEnvelopeGraph& getGraph() { return *envelopeGraph; }
    juce::Label& getTitle() { return titleLabel; }

protected:
    ZelkaDravikEnvelopePage (ZelkaDravikFrame& frame, int deviceIndex, const EnvelopePageTables::Row& row);

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    void layOutSmall();
    void layOutZelka8();
    void layOutGrid();
    void send (int controller, int value);

    const EnvelopePageTables::Row& row;
    juce::Label titleLabel;
    juce::ComboBox curveBox;
    std::array<std::unique_ptr<ZelkaRotarySlider>, 5> knobs;
    // Last, so it goes before the knobs it listens to.
    std::unique_ptr<ZelkaEnvelopeGraph> envelopeGraph;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaDravikEnvelopePage)
};

/** A page class of the table: the row of its model and kind. */
template <int ModelId, EnvelopePageTables::Kind PageKind>
class EnvelopeSection final : public ZelkaDravikEnvelopePage
{
public:
    EnvelopeSection (ZelkaDravikFrame& frame, int deviceIndex)
        : ZelkaDravikEnvelopePage (frame, deviceIndex, EnvelopePageTables::rowOf (ModelId, PageKind))
    {
    }
};

using ZelkaFegSection = EnvelopeSection<24, EnvelopePageTables::Kind::filter>;
using ZelkaAegSection = EnvelopeSection<24, EnvelopePageTables::Kind::amplitude>;
using ZelkaMegSection = EnvelopeSection<24, EnvelopePageTables::Kind::modulation>;
using DravikFegSection = EnvelopeSection<25, EnvelopePageTables::Kind::filter>;
using DravikAegSection = EnvelopeSection<25, EnvelopePageTables::Kind::amplitude>;
using DravikMegSection = EnvelopeSection<25, EnvelopePageTables::Kind::modulation>;
using Dravik5SFegSection = EnvelopeSection<26, EnvelopePageTables::Kind::filter>;
using Dravik5SAegSection = EnvelopeSection<26, EnvelopePageTables::Kind::amplitude>;
using Dravik5SMegSection = EnvelopeSection<26, EnvelopePageTables::Kind::modulation>;
using Zelka5SFegSection = EnvelopeSection<27, EnvelopePageTables::Kind::filter>;
using Zelka5SAegSection = EnvelopeSection<27, EnvelopePageTables::Kind::amplitude>;
using Zelka5SMegSection = EnvelopeSection<27, EnvelopePageTables::Kind::modulation>;
