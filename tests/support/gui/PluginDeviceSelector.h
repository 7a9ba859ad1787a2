#pragma once

#include "app/plugin/QVT_Velto_Device_Plugin_Manager.h"
#include "support/MessagePump.h"

/** In a plug-in the user picks the instrument: once the detector has listed a port pair in the
    device selector, picks the first, as the selector does. False when none is listed in time; the
    generous bound only ends a failing test, as the handshake can take seconds on a loaded machine. */
inline bool chooseFirstInstrument (QVT_Velto_Device_Manager& manager)
{
    const auto stubs = dynamic_cast<QVT_Velto_Device_Plugin_Manager&> (manager).getStubs();
    if (!pumpMessagesUntil ([&] { return stubs.getNumChildren() > 0; }, 20000))
        return false;

    stubs.getChild (0).setProperty ("Selected", "True", nullptr);
    return true;
}

/** Picks the port pair whose input is `inputIdentifier` in the device selector, once it is listed:
    the instrument another instance drives, among others of its model. False when it is not listed in
    time. */
inline bool chooseInstrumentOn (QVT_Velto_Device_Manager& manager, const juce::String& inputIdentifier)
{
    const auto stubs = dynamic_cast<QVT_Velto_Device_Plugin_Manager&> (manager).getStubs();
    const auto listed = [&] { return stubs.getChildWithProperty ("InputUUID", inputIdentifier); };
    if (!pumpMessagesUntil ([&] { return listed().isValid(); }, 20000))
        return false;

    listed().setProperty ("Selected", "True", nullptr);
    return true;
}
