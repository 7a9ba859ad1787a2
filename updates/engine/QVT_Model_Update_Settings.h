#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Everything in which the models' firmware updates differ, one row per model. The update engine
    reads its model's row; nothing here changes at run time. Times are in milliseconds. */
struct QVT_Model_Update_Settings
{
    /** When the engine serves a file request that follows the instrument's re-request report. */
    enum class ReRequests
    {
        refused,
        served,
        servedFromBootloader1_2 // only by a bootloader of version 1.2 or newer
    };

    /** When the engine shows the instruction to start the bootloader by hand. */
    enum class Instruction
    {
        onReflashOnly,
        always
    };

    int modelId;

    /** The bootloader is sent the start message and then asks for each file, naming its index in
        byte 6 of the request; otherwise file 0 is streamed at once, unasked. */
    bool requestsFiles;

    /** The "Request" time-out runs from the start message on. */
    bool awaitsFirstRequest;

    /** The instrument can be sent into its bootloader by a message; otherwise the user restarts it. */
    bool hasRebootMessage;

    int sendIntervalMs;

    /** After a file's last message the instrument reports the start and the end of its installation. */
    bool waitsForInstallation;

    int requestTimeoutMs;
    int rebootTimeoutMs;

    /** The "Installation End" time-out by file index modulo 3; 0 or less arms none. */
    std::array<int, 3> installTimeoutsMs;

    ReRequests reRequests;
    bool autoRetry;
    Instruction instructionShown;

    /** The bootloader's control change 127 'v' is answered with 'x', then a request is awaited. */
    bool answersHandshake;

    const char* bootloaderInstruction;

    /** The row of a model; a row that reboots by nothing, requests nothing and retries nothing for
        a model id without one. */
    static const QVT_Model_Update_Settings& forModel (int modelId);
};
