#pragma once

#include "editor/controls/ZelkaDetuneSlider.h"
#include "editor/controls/ZelkaRotarySlider.h"
#include "pages/oscillator/device/OscillatorTables.h"

#include <functional>
#include <vector>

/** One control of an oscillator page: the controller it sends (a page parameter above 127 goes
    as an NRPN), how its value becomes the data byte (settling the control quietly where the
    instrument's step differs) and how an incoming data byte shows on it (none: another row of the
    same controller shows it). The pages walk their rows both ways. */
struct OscillatorRow
{
    juce::Slider* slider;
    int controller;
    std::function<int()> send;
    std::function<void (int)> show;
};

using OscillatorRows = std::vector<OscillatorRow>;

namespace OscillatorRowKinds
{
inline int valueOf (const juce::Slider& slider) { return (int) slider.getValue(); }

/** A knob whose data byte is its value plus `offset` (63 for the bipolar mix and glide). */
inline OscillatorRow knob (ZelkaRotarySlider& knob, int controller, int offset = 0)
{
    return { &knob, controller, [&knob, offset] { return valueOf (knob) + offset; },
             [&knob, offset] (int value) { knob.setValueAndRefresh (value - offset, juce::dontSendNotification); } };
}

/** Coarse tune by the 49-step table. */
inline OscillatorRow tune (ZelkaDetuneSlider& tune, int controller)
{
    return { &tune, controller, [&tune] { return OscillatorTables::tuneToController (valueOf (tune)); },
             [&tune] (int value)
             { tune.setValueAndText (OscillatorTables::tuneFromController (value), juce::dontSendNotification); } };
}

/** Fine tune by the model's rule; after a send the knob shows what the instrument now holds. */
inline OscillatorRow fine (ZelkaRotarySlider& fine, int controller, bool fiveS)
{
    const auto toController = fiveS ? &OscillatorTables::fiveSFineToController : &OscillatorTables::fineToController;
    const auto fromController =
        fiveS ? &OscillatorTables::fiveSFineFromController : &OscillatorTables::fineFromController;
    return { &fine, controller,
             [&fine, toController, fromController]
             {
                 const auto sent = toController (fine.getValue());
                 fine.setValueAndRefresh (fromController (sent), juce::dontSendNotification);
                 return sent;
             },
             [&fine, fromController] (int value)
             { fine.setValueAndRefresh (fromController (value), juce::dontSendNotification); } };
}

/** The data byte of the row of `slider`, sent the row's way, and true; false for another slider. */
template <typename SendController, typename SendParameter>
bool sendRowOf (const OscillatorRows& rows, const juce::Slider* slider, SendController&& sendController,
                SendParameter&& sendParameter)
{
    for (const auto& row : rows)
        if (row.slider == slider)
        {
            const auto value = row.send();
            if (row.controller < 128)
                sendController (row.controller, value);
            else
                sendParameter (row.controller, value);
            return true;
        }
    return false;
}

/** Shows an incoming data byte on every row of the controller; false when no row has it. */
inline bool showOnRows (const OscillatorRows& rows, int controller, int value)
{
    auto found = false;
    for (const auto& row : rows)
        if (row.controller == controller && row.show)
        {
            row.show (value);
            found = true;
        }
    return found;
}
} // namespace OscillatorRowKinds
