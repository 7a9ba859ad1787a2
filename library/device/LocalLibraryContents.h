#pragma once

#include "library/device/LocalLibraryFormats.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace LocalLibraryContents
{
/** Whether a document passes its file's contents check; a missing document fails. A tested item
    without child elements is handed to `completeBareItem` where the caller gives one. */
bool holds (const LocalLibraryContentsRule& rule, juce::XmlElement* root,
            const std::function<void (juce::XmlElement& item)>& completeBareItem = {});
} // namespace LocalLibraryContents
