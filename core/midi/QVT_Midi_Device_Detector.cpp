/*
 * Turns the platform's separate input and output lists into one list of pairs and reports how it
 * differs from the last one. Each timer tick runs scan, which builds a fresh list with listPorts
 * and compares it with connectedDevices, the state that reannounce and refresh also work from.
 * During a scan the stored list is replaced only after the removed and added reports, so a
 * listener that reads it during those two still sees the previous result.
 */
#include "core/midi/QVT_Midi_Device_Detector.h"

namespace
{
const juce::String errorName ("<error>");

bool isOpeningBracket (juce::juce_wchar c) { return c == '[' || c == '('; }
bool isClosingBracket (juce::juce_wchar c) { return c == ']' || c == ')'; }
bool isDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }

// Turns down a port whose cleaned name or identifier is the error text; an empty string passes.
bool isUsable (const juce::String& cleanedName, const juce::String& identifier)
{
    return cleanedName != errorName && identifier != errorName;
}

// Whole entries are compared, so when the output of a known half pair turns up, the half pair
// counts as removed and the full pair as added.
juce::Array<QVT_Midi_Device_Entry> entriesAbsentFrom (const juce::Array<QVT_Midi_Device_Entry>& from,
                                                      const juce::Array<QVT_Midi_Device_Entry>& other)
{
    juce::Array<QVT_Midi_Device_Entry> absent;
    for (const auto& entry : from)
        if (!other.contains (entry))
            absent.add (entry);
    return absent;
}
} // namespace

QVT_Midi_Device_Detector::QVT_Midi_Device_Detector (const QVT_Midi_Context& context)
    : ports (context.ports)
    , timer (context.timers.createTimer ([this] { scan(); }))
{
}

// The timer's callback uses members declared after the timer, which are destroyed before it, so
// the ticks must end first.
QVT_Midi_Device_Detector::~QVT_Midi_Device_Detector() { timer->stop(); }

void QVT_Midi_Device_Detector::addListener (Listener* listener) { listeners.push_back (listener); }

void QVT_Midi_Device_Detector::start (int newIntervalMs)
{
    intervalMs = newIntervalMs;
    timer->start (intervalMs);
}

juce::String QVT_Midi_Device_Detector::cleanName (const juce::String& portName)
{
    // Removes every "[digits]" or "(digits)" (either bracket may close either), wherever it stands;
    // the platform appends such an index to ports of equal name.
    juce::String cleaned;
    const auto length = portName.length();

    // The header has no increment: the body moves on either past a whole suffix or by one
    // character.
    for (int i = 0; i < length;)
    {
        if (isOpeningBracket (portName[i]))
        {
            int end = i + 1;
            while (end < length && isDigit (portName[end]))
                ++end;

            // At least one digit and a closing bracket are required. In "Synth [2]" the bracket is
            // at 6 and end stops at 8, so i becomes 9 and "Synth " remains, with its trailing
            // space. "[]" and "[2a]" fail the test and are copied character by character.
            if (end > i + 1 && end < length && isClosingBracket (portName[end]))
            {
                i = end + 1;
                continue;
            }
        }

        cleaned += portName[i++];
    }

    return cleaned;
}

juce::Array<juce::MidiDeviceInfo>
QVT_Midi_Device_Detector::withoutIgnored (const juce::Array<juce::MidiDeviceInfo>& listed) const
{
    juce::Array<juce::MidiDeviceInfo> kept;
    // Names are compared before cleaning, so ignoring "Synth" still lets "Synth [2]" through.
    for (const auto& port : listed)
        if (!ignoredNames.contains (port.name) && !ignoredIds.contains (port.identifier))
            kept.add (port);
    return kept;
}

juce::Array<QVT_Midi_Device_Entry> QVT_Midi_Device_Detector::listPorts()
{
    juce::Array<QVT_Midi_Device_Entry> entries;

    // Each usable input starts as a half pair; its empty output identifier marks it as free for
    // the outputs below.
    for (const auto& port : withoutIgnored (ports.getInputs()))
    {
        const auto name = cleanName (port.name);
        if (isUsable (name, port.identifier))
            entries.add ({ name, { name, port.identifier }, {} });
    }

    for (const auto& port : withoutIgnored (ports.getOutputs()))
    {
        const auto name = cleanName (port.name);
        if (!isUsable (name, port.identifier))
            continue;

        // The first input of that name still without a partner takes this output, so equal names
        // pair in the order the platform lists them.
        auto* partner = std::find_if (entries.begin(), entries.end(),
                                      [&] (const QVT_Midi_Device_Entry& entry)
                                      { return entry.input.name == name && entry.output.identifier.isEmpty(); });

        if (partner != entries.end())
            partner->output = { name, port.identifier };
        else
            entries.add ({ name, {}, { name, port.identifier } });
    }

    return entries;
}

template <typename Report>
void QVT_Midi_Device_Detector::tellListeners (Report report, const juce::Array<QVT_Midi_Device_Entry>& entries)
{
    for (auto* listener : listeners)
        (listener->*report) (entries);
}

void QVT_Midi_Device_Detector::scan()
{
    const auto current = listPorts();
    const auto removed = entriesAbsentFrom (connectedDevices, current);
    const auto added = entriesAbsentFrom (current, connectedDevices);

    // Order plays no part in the comparison, so ports merely listed in another order cause no
    // report, not even of the whole list.
    if (removed.isEmpty() && added.isEmpty())
        return;

    // Removals go first, so listeners can let go of a port before a new entry naming the same port
    // arrives.
    if (!removed.isEmpty())
        tellListeners (&Listener::devicesRemoved, removed);

    if (!added.isEmpty())
        tellListeners (&Listener::devicesAdded, added);

    connectedDevices = current;
    tellListeners (&Listener::allConnectedDevices, current);
}

// If the port is connected now, the next scan reports its pair as removed, and adds a half pair if
// the other side is still listed.
bool QVT_Midi_Device_Detector::addIgnoredName (const juce::String& name)
{
    return ignoredNames.addIfNotAlreadyThere (name);
}

void QVT_Midi_Device_Detector::addIgnoredId (const juce::String& identifier, bool scanNow)
{
    ignoredIds.addIfNotAlreadyThere (identifier);
    if (scanNow)
        scan();
}

void QVT_Midi_Device_Detector::reannounce (const juce::String& identifier)
{
    for (const auto& entry : connectedDevices)
    {
        if (entry.input.identifier == identifier || entry.output.identifier == identifier)
        {
            // The entry is copied and the loop left after the reports, so the reference into
            // connectedDevices is not used once listeners have run.
            const juce::Array<QVT_Midi_Device_Entry> one { entry };
            tellListeners (&Listener::devicesRemoved, one);
            tellListeners (&Listener::devicesAdded, one);
            return;
        }
    }
}

void QVT_Midi_Device_Detector::refresh()
{
    timer->stop();

    // Listeners get a copy, and unlike in scan they are called even when it is empty.
    const auto forgotten = connectedDevices;
    tellListeners (&Listener::devicesRemoved, forgotten);
    connectedDevices.clear();

    ignoredNames = juce::StringArray { ownPortName };
    ignoredIds.clear();

    // With the stored list empty, every port found counts as added; if none is found, scan reports
    // nothing.
    scan();
    timer->start (intervalMs);
}
