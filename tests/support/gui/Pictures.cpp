#include "Pictures.h"

#include <gtest/gtest.h>

#include <numeric>

juce::File Pictures::inTempFolder (const juce::String& folderName, const juce::String& name)
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory)
        .getChildFile (folderName)
        .getChildFile (name + ".png");
}

bool Pictures::write (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

juce::File Pictures::writeForReview (const juce::Image& image, const juce::String& folderName, const juce::String& name)
{
    const auto file = inTempFolder (folderName, name);
    EXPECT_TRUE (write (image, file)) << file.getFullPathName();
    return file;
}

juce::Image snapshotOf (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

juce::File writeContactSheet (const juce::String& name, const ContactSheet& images)
{
    constexpr int gap = 12;
    constexpr int captionHeight = 18;
    auto width = gap;
    auto height = 0;

    for (const auto& [caption, image] : images)
    {
        width += image.getWidth() + gap;
        height = juce::jmax (height, image.getHeight());
    }

    juce::Image sheet (juce::Image::ARGB, width, height + captionHeight + 2 * gap, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff5c6670)); // a neutral grey, so transparent parts show as such
    g.setFont (12.0f);

    auto x = gap;

    for (const auto& [caption, image] : images)
    {
        g.drawImageAt (image, x, gap);
        g.setColour (juce::Colours::white);
        g.drawText (caption, x, gap + height + 2, juce::jmax (image.getWidth(), 60), captionHeight,
                    juce::Justification::centredLeft);
        x += image.getWidth() + gap;
    }

    return Pictures::writeForReview (sheet, "vaz_editor_snapshots", name);
}

juce::Image pictureTable (const juce::StringArray& headings, const PictureRows& rows)
{
    constexpr int gap = 8, captionWidth = 130, headerHeight = 16;
    std::vector<int> rowHeights;
    int cellWidth = 0;

    for (const auto& [caption, pictures] : rows)
    {
        rowHeights.push_back (0);

        for (const auto& picture : pictures)
        {
            cellWidth = juce::jmax (cellWidth, picture.getWidth());
            rowHeights.back() = juce::jmax (rowHeights.back(), picture.getHeight());
        }
    }

    const auto width = captionWidth + headings.size() * (cellWidth + gap);
    const auto height =
        headerHeight + std::accumulate (rowHeights.begin(), rowHeights.end(), 0) + gap * (int) rows.size();
    juce::Image table (juce::Image::ARGB, width, height, true);
    juce::Graphics g (table);
    g.setFont (12.0f);
    g.setColour (juce::Colours::white);

    for (int column = 0; column < headings.size(); ++column)
        g.drawText (headings[column], captionWidth + column * (cellWidth + gap), 0, cellWidth, headerHeight,
                    juce::Justification::centred);

    auto y = headerHeight;

    for (size_t row = 0; row < rows.size(); ++row)
    {
        const auto& [caption, pictures] = rows[row];
        g.drawText (caption, 0, y, captionWidth - gap, rowHeights[row], juce::Justification::centredLeft);

        for (size_t column = 0; column < pictures.size(); ++column)
            if (pictures[column].isValid())
                g.drawImageAt (pictures[column], captionWidth + (int) column * (cellWidth + gap), y);

        y += rowHeights[row] + gap;
    }

    return table;
}

bool coloursClose (juce::Colour a, juce::Colour b, int tolerance)
{
    const auto near = [tolerance] (juce::uint8 x, juce::uint8 y) { return std::abs ((int) x - (int) y) <= tolerance; };
    return near (a.getAlpha(), b.getAlpha()) && near (a.getRed(), b.getRed()) && near (a.getGreen(), b.getGreen()) &&
           near (a.getBlue(), b.getBlue());
}
