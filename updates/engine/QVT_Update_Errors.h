#pragma once

#include <juce_core/juce_core.h>

/** The texts of a failed firmware update: the engine's own error codes, the codes that an
    instrument's bootloader reports, and the stages that a time-out guards. */
namespace QVT_Update_Errors
{
/** Engine error codes that the engine raises. */
enum Code
{
    lostConnection = 101,
    invalidVersionFile = 107,
    fileNotDownloaded = 108,
    timedOut = 111,
    notResponsive = 112,
    deviceError = 400,
    reRequestsUnsupported = 401,
    unexpectedRequest = 402,
    downloadFailed = 500,
    noFilesBuffered = 501
};

/** The description of an engine error code; empty for a code without one. Code 111 is built by
    the engine from the running time-out instead. */
juce::String describe (int code);

/** The text of an error code that the instrument's bootloader reports (byte 6 of its report). */
juce::String describeDeviceError (int code);

/** Time-out identifiers and what each guards. */
enum Timeout
{
    reboot = 300,
    handshakeResponse = 301,
    request = 302,
    reRequest = 303,
    installationStart = 304,
    installationEnd = 305,
    rebootAfterUpdate = 306,
    unknown = 307
};

struct TimeoutStage
{
    const char* name;

    /** The fixed duration; 0 when the model's settings give it. */
    int durationMs;
};

/** The stage of a time-out id ("Unrecognised", 1000 ms, for an id without one). */
TimeoutStage stageOf (int timeoutId);
} // namespace QVT_Update_Errors
