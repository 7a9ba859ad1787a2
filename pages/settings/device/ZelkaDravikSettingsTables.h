#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The global settings of the Zelka 8, Dravik 8, Dravik 5S and Zelka 5S as data: one row per
    control in the instrument's order, and one row per model. The settings page walks them; the
    rows are checked here without a screen. */
namespace ZelkaDravikSettingsTables
{
enum class Kind
{
    toggle,    // "Off" / "On", sends 1 or 0
    textSlider // one text per value from 0
};

/** Where a change leaves the page. */
enum class Route
{
    device, // straight to the device
    frame,  // the frame's sendMidi with the settings page's source
    nrpn    // the frame's NRPN route
};

/** How a single reply's first data byte a moves the control. */
enum class Reply
{
    value,      // a text slider takes a
    valueLess1, // a text slider takes a - 1
    equalsOne,  // a toggle is on only when a is 1
    notZero,    // a toggle is on whenever a is not 0
    none        // no SysEx reply moves it
};

/** What a change does besides sending its setting. */
enum class Special
{
    none,
    channel,     // the channel mirrors and Discovery MidiChannel first
    omni,        // CC 124 / 125 on the device channel, the omni flag
    dinThru,     // 0x0F 0x00 v
    usbThru,     // 0x0F 0x01 v, then 0x0F 0x02 v
    audioInFx,   // NRPN 34/0
    mpe,         // the MPE mirrors, Discovery MPE; Polychain Master enabled while off
    mpeMaster,   // the master channel mirrors (1 or 16)
    mpeChannels, // sends value + 1, the channel count mirrors
    polychain    // MPE enabled while off
};

/** A place in a grid: row, column, width, height, in units. */
struct Cell
{
    double y = 0, x = 0, w = 0, h = 0;
};

struct Texts
{
    std::vector<const char*> names; // empty: numbers
    int count = 0;                  // numbers: values 0 .. count - 1
    int offset = 0;                 // numbers: value + offset is shown
};

/** The small layout's groups: the MIDI view, then the chooser's nine groups. */
enum Group
{
    midiView = -1,
    version = 0,
    clock,
    keyboard,
    global,
    mpe,
    joystick, // "Joystick" on the 8-voice models, "XYZ" on the 5S
    output,
    polychain,
    autoLoad
};

inline constexpr int noDefault = -1;
inline constexpr int noId = -1;
inline constexpr int notInDump = -1;

struct Control
{
    const char* caption;
    Kind kind;
    Texts texts;
    int defaultValue;
    int settingId;
    Special special;
    Route route;
    Reply reply;
    int dumpPosition;
    int subPage;
    int group;
    Cell normal, small;

    int lastValue() const { return kind == Kind::toggle ? 1 : juce::jmax (0, textCount() - 1); }
    int textCount() const { return texts.names.empty() ? texts.count : (int) texts.names.size(); }
    juce::String textOf (int value) const;
};

struct Model
{
    int modelId;
    std::vector<Control> controls;
    /** Below firmware 2.4 the clock source stops short of "Master" (Zelka 8). */
    bool clockSourceGate;
    /** Auto Load needs firmware 2.3 (Zelka 8). */
    bool autoLoadGate;
    /** The last byte of the look's colour id that outlines the panels. */
    int outlineColourByte;
    const char* group6Name;
    /** The highest dump position the page reads. */
    int lastDumpPosition;
};

/** The row of a Zelka or Dravik model id (24 to 27); the Zelka 8's for any other. */
const Model& modelFor (int modelId);

/** Whether the clock source may reach "Master" on this firmware. */
bool clockSourceReachesMaster (const juce::String& firmware);
/** Whether this firmware has Auto Load. */
bool hasAutoLoad (const juce::String& firmware);

/** The filter buttons' captions, bits 0 to 7. */
const juce::StringArray& filterCaptions();
/** The group chooser's texts (ids 1 to 9). */
juce::StringArray groupNames (const Model& model);

/** The settings dump's filter masks (high nibble, low nibble) and thru byte. */
inline constexpr int dumpDinInMask = 12;
inline constexpr int dumpDinOutMask = 14;
inline constexpr int dumpThru = 16;
inline constexpr int dumpId = 0x2E;
} // namespace ZelkaDravikSettingsTables
