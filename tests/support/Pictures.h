#pragma once

#include <juce_graphics/juce_graphics.h>

/** The pictures tests leave for a person to look at. */
namespace Pictures
{
/** "<name>.png" in the folder `folderName` of the temporary directory. */
inline juce::File inTempFolder (const juce::String& folderName, const juce::String& name)
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory)
        .getChildFile (folderName)
        .getChildFile (name + ".png");
}

/** Writes `image` to `file` as PNG, making its folder and replacing an older picture; false when
    it could not be written. */
inline bool write (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace Pictures
