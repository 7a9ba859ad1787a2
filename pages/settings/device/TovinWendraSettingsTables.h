#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

/** The global settings of the Wendra and the Tovin synthesizer 2.0 as data: one row per setting in
    the page's order, walked by the one page implementation both models share. Headless. */
namespace TovinWendraSettingsTables
{
enum class Kind
{
    firmware, // the firmware panel's row
    channel,  // 16 radio buttons and a selector that clicks them
    omni,     // "OFF" / "ON": CC 125 / CC 124
    pair,     // two radio buttons: the setting with the index of the one now on
    choice,   // radio buttons: the setting with the index of the one now on
    filters,  // independent toggles, one mask bit each
    thru,     // "DIN THRU" and "USB THRU"
    clock,    // four buttons the page sets itself, and the source in use while AUTO
    slider,   // a selector: the setting with value + offset
    touch     // four radio buttons sent as 0x00, 3 - index on every click
};

/** What a change also writes on this side. */
enum class Mirror
{
    none,
    mpeMode,    // Discovery MPE, the state's and the device's MPE flags
    mpeMaster,  // the state's and the device's MPE master channel (1 or 16)
    mpeChannels // the state's and the device's MPE channel count (value + 1)
};

struct Row
{
    const char* caption;
    const char* shortCaption;
    Kind kind;
    std::vector<const char*> texts {};      // button texts, or a selector's fixed texts
    std::vector<const char*> shortTexts {}; // the small layout's, where they differ
    int settingId = -1;
    int reportId = -1;        // the report that moves the row (its setting id unless told)
    int initiallyOn = -1;     // the button on after construction
    int direction = 0;        // filters: 0 DIN in, 1 DIN out
    std::vector<int> bits {}; // filters: the mask bit of each button
    /** A pair's report: any value but 0 turns the second button on (Wendra); otherwise the value
        names the button, and a value past the last changes nothing. */
    bool nonZeroIsSecond = false;
    Mirror mirror = Mirror::none;
    // Selectors: values 0 .. count - 1 show value + textOffset; a change sends value + sendOffset,
    // and a report v shows v - sendOffset held to the range.
    int count = 0, textOffset = 0, initialValue = 0, sendOffset = 0;

    int reportedBy() const { return reportId >= 0 ? reportId : settingId; }
    bool isSelector() const { return kind == Kind::slider || kind == Kind::channel; }
};

struct Model
{
    int modelId;
    std::vector<Row> rows;
    /** A thru report turns a button off for a clear bit (the 2.0), or only ever on (the Wendra). */
    bool thruReportClears;
};

/** The Wendra's eighteen settings, with the firmware row first. */
const Model& wendra();
/** The Tovin synthesizer 2.0's thirteen rows. */
const Model& tovinSynth2();

/** The sixteen values of a Wendra touch-sensitivity report (F0 ... 0x2D b0 b1 b2 b3 b4 F7): four
    bytes rebuilt with their top bits from b4, split into 2-bit fields lowest first, given out as
    fields 4 to 15 and then 3 down to 0. False, with nothing written, for a report too short. */
bool decodeTouchSensitivity (const juce::uint8* message, int size, std::array<juce::uint8, 16>& values);

inline constexpr int clockInUseReportId = 0x16;
inline constexpr int autoClockSource = 3;
inline constexpr int touchReportId = 0x2D;
} // namespace TovinWendraSettingsTables
