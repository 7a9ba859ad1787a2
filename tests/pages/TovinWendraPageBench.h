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
    /** What reached the instrument since the last call, once at least `atLeast` messages have. */
    virtual std::vector<Bytes> sent (size_t atLeast = 0) = 0;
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
    /** The rig's marker shows that the send queue has drained, but on a busy machine a control
        change can reach the instrument tens of milliseconds after a SysEx sent behind it; so this
        waits for `atLeast` messages and then for a quiet spell. */
    std::vector<Bytes> sent (size_t atLeast) override
    {
        std::vector<Bytes> all;
        const auto collect = [&]
        {
            const auto more = rig.sent();
            all.insert (all.end(), more.begin(), more.end());
            return !more.empty();
        };
        collect();
        pumpMessagesUntil ([&] { return all.size() >= atLeast || (collect() && all.size() >= atLeast); }, 3000);
        while (pumpMessagesUntil (collect, quietMs))
        {
        }
        return all;
    }

    static constexpr int quietMs = 100;

    std::vector<Handed> takeHanded() override { return rig.frame->takeHanded(); }

    RigType rig;
};

inline std::unique_ptr<Bench> benchFor (int modelId)
{
    if (modelId == wendraId)
        return std::make_unique<BenchOf<WendraRig>>();
    return std::make_unique<BenchOf<TovinSynth2Rig>>();
}

/** Exactly these messages reached the instrument since the last look. */
inline ::testing::AssertionResult sentAre (Bench& bench, const std::vector<Bytes>& expected)
{
    const auto sent = bench.sent (expected.size());
    if (sent == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "sent " << ::testing::PrintToString (sent) << ", expected "
                                         << ::testing::PrintToString (expected);
}

/** The models a row of a table applies to. */
enum class On
{
    both,
    wendra,
    tovinSynth2
};

inline bool applies (On on, int modelId) { return on == On::both || (on == On::wendra) == (modelId == wendraId); }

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
/** A user's edit of one control and the one control change it sends. */
struct EditRow
{
    On on;
    Control page;
    const char* control;
    double value;
    Bytes sent;
    /** The frame also hands the message to these pages besides the live page. */
    std::vector<RoutePage> alsoHandedTo = {};
};

/** A received control change and what a control then shows. */
struct ShowRow
{
    On on;
    Control page;
    int controller, value;
    const char* control;
    double shown;
    const char* text = nullptr;
};

/** Each edit reaches the instrument as one control change, and the live page hears it. */
inline void checkEdits (const std::vector<EditRow>& rows)
{
    for (const auto modelId : bothModels)
    {
        auto bench = benchFor (modelId);
        bench->takeHanded();
        for (const auto& row : rows)
        {
            if (!applies (row.on, modelId))
                continue;
            edit (bench->control (row.page, row.control), row.value);
            EXPECT_TRUE (sentAre (*bench, { row.sent })) << modelId << " " << row.control << " " << row.value;
            std::vector<Handed> handed { { RoutePage::live, row.sent, 3 } };
            for (const auto page : row.alsoHandedTo)
                handed.push_back ({ page, row.sent, 3 });
            EXPECT_EQ (bench->takeHanded(), handed) << modelId << " " << row.control;
        }
    }
}

/** Each received value shows on its control (and its text), and nothing is sent back. */
inline void checkShown (const std::vector<ShowRow>& rows)
{
    for (const auto modelId : bothModels)
    {
        auto bench = benchFor (modelId);
        for (const auto& row : rows)
        {
            if (!applies (row.on, modelId))
                continue;
            bench->receive (row.controller, row.value);
            auto& shown = bench->control (row.page, row.control);
            EXPECT_EQ (shown.getValue(), row.shown) << modelId << " CC " << row.controller << " = " << row.value;
            if (row.text != nullptr)
            {
                EXPECT_EQ (shownText (shown), row.text) << modelId << " CC " << row.controller << " = " << row.value;
            }
        }
        EXPECT_TRUE (sentAre (*bench, {})) << modelId;
    }
}
} // namespace TovinWendraPageBench
