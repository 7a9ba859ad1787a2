#include "library/device/UploadFinisher.h"

UploadFinisher::UploadFinisher (std::unique_ptr<FileSender> uploadToFinish)
    : upload (std::move (uploadToFinish))
{
    upload->addListener (this);
    finished = !upload->isArmed() && !upload->isTransferring();
}

UploadFinisher::~UploadFinisher()
{
    upload->removeListener (this);
    upload->stop();
}

void UploadFinisher::handle (const juce::MidiMessage& message)
{
    const auto reply = RhythmSample::parseReply (message);
    if (reply.has_value() && reply->kind == RhythmSample::Reply::Kind::ready)
        upload->startTransfer();
}
