#pragma once

#include "library/device/FileSender.h"

#include <memory>

/** Carries a sample upload to its end message after the page that started it went (the plug-in
    editor closed mid-upload), so the instrument is not left waiting for the rest of a sample: the
    data goes out on the instrument's ready answer, or goes on when it already runs. The rest of a
    batch is not sent. Message thread. */
class UploadFinisher final : private FileSender::Listener
{
public:
    explicit UploadFinisher (std::unique_ptr<FileSender> upload);
    ~UploadFinisher() override;

    /** A message from the instrument: its ready answer starts the data. */
    void handle (const juce::MidiMessage& message);

    /** The end message went out, or the transfer stopped (the device went). */
    bool isFinished() const { return finished; }

private:
    void progressChanged (int) override {}
    void transferEnded (bool) override { finished = true; }

    std::unique_ptr<FileSender> upload;
    bool finished = false;
};
