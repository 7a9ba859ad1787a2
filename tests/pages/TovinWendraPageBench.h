#pragma once

// A Wendra or Tovin synthesizer 2.0 frame on a simulated instrument, seen from its sound pages: a
// test reaches a page's controls by their captions, edits them as a user does, hands the frame the
// instrument's control changes, and reads what reached the instrument and what the frame handed
// its pages.

#include "editor/controls/BoxSlider.h"
#include "editor/controls/LabelledSlider.h"
#include "support/gui/NamedChildren.h"
#include "support/gui/TovinWendraFrameRig.h"

#include <memory>

namespace TovinWendraPageBench
{
using namespace TovinWendraFrameRig;

inline constexpr int wendraId = 120, tovinSynth2Id = 104;

struct Bench
{
    virtual ~Bench() = default;

    virtual TovinWendraFrame& frame() = 0;
    /** What reached the instrument since the last call. */
    virtual std::vector<Bytes> sent() = 0;
    /** What the frame handed its pages since the last call. */
    virtual std::vector<Handed> takeHanded() = 0;

    juce::Component& page (Control control) { return *frame().getControl (control); }

    template <typename Type = juce::Slider>
    Type& control (Control onPage, const juce::String& name)
    {
        return childNamed<Type> (page (onPage), name);
    }

    /** The instrument's control change, through the frame's dispatcher. */
    void receive (int controller, int value)
    {
        frame().handleIncomingMidi (ccMessage (controller, value), UiSection::valueSource);
    }

    int modelId = 0;
};

template <typename RigType>
struct BenchOf final : Bench
{
    BenchOf() { modelId = rig.states.modelId; }

    TovinWendraFrame& frame() override { return *rig.frame; }
    std::vector<Bytes> sent() override { return rig.sent(); }
    std::vector<Handed> takeHanded() override { return rig.frame->takeHanded(); }

    RigType rig;
};

inline std::unique_ptr<Bench> benchFor (int modelId)
{
    if (modelId == wendraId)
        return std::make_unique<BenchOf<WendraRig>>();
    return std::make_unique<BenchOf<TovinSynth2Rig>>();
}

/** The models a row of a table applies to. */
enum class On
{
    both,
    wendra,
    tovinSynth2
};

inline bool applies (On on, int modelId)
{
    return on == On::both || (on == On::wendra) == (modelId == wendraId);
}

inline const int bothModels[] = { wendraId, tovinSynth2Id };

/** A user's edit: the value set with a notice, as a drag or a typed entry ends. */
inline void edit (juce::Slider& slider, double value) { slider.setValue (value, juce::sendNotificationSync); }

/** The text a value control shows: a number, a name or a wave's name. */
inline juce::String shownText (juce::Slider& control)
{
    if (auto* texts = dynamic_cast<LabelledSlider<juce::Slider>*> (&control))
        return texts->getValueLabel().getText();
    if (auto* box = dynamic_cast<LabelledSlider<BoxSlider>*> (&control))
        return box->getValueLabel().getText();
    ADD_FAILURE() << control.getName() << " shows no text";
    return {};
}
} // namespace TovinWendraPageBench
