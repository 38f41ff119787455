/*
 * Checks the resources embedded in `BinaryData`. Each listed SVG must be present, parse to a
 * drawable with bounds, contain no text elements, and paint more than 20 pixels. Each face PNG
 * must have its expected size and colour type, and both fonts must be TrueType files with the
 * expected original file names. The icons are drawn one per cell onto a shared sheet. When
 * `VUROLAB_SCREENSHOTS` is set, the sheet is saved as a PNG.
 */
#include "BinaryData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
    // The pictures and fonts the editor reads, by their resource names.
    const char* const svgNames[] = {
        "Lab_question_svg", "Lab_warning_svg", "Lab_info_svg", "delete_svg",
        "btn_export_layout_svg", "btn_import_layout_svg", "copy_svg", "btn_undo_svg", "btn_redo_svg",
        "btn_rotate_clock_svg", "btn_rotate_cclock_svg", "btn_push_to_vuro_grey_svg", "btn_push_to_vuro_pink_svg",
        "btn_pull_fromvuro_grey_svg", "btn_pull_fromvuro_pink_svg",
        "btn_open_project_svg", "btn_new_project_svg", "btn_save_project_svg", "btn_saveas_project_svg",
        "btn_live_on_svg", "btn_live_off_svg", "btn_live_unavailable_svg", "btn_vruo_settings_on_svg",
        "btn_vruo_settings_off_svg", "vurotouch_on_svg", "vurotouch_off_svg", "vurotouch_used_svg",
        "_01_num_grey_svg", "_01_num_off_svg", "_01_num_on_svg", "_02_num_grey_svg", "_02_num_off_svg", "_02_num_on_svg",
        "_03_num_grey_svg", "_03_num_off_svg", "_03_num_on_svg", "_04_num_grey_svg", "_04_num_off_svg", "_04_num_on_svg",
        "_05_num_grey_svg", "_05_num_off_svg", "_05_num_on_svg", "_06_num_grey_svg", "_06_num_off_svg", "_06_num_on_svg",
        "_07_num_grey_svg", "_07_num_off_svg", "_07_num_on_svg", "_08_num_grey_svg", "_08_num_off_svg", "_08_num_on_svg",
        "btn_new_lab_svg",
        "key3D_svg", "keygrid_svg", "keyboard_svg", "button_svg", "fader1D_svg", "fader2D_svg", "launchpad_svg", "apizone_svg",
        "add_swatch_svg", "empty_svg", "trashcan_svg", "trashcan_active_svg",
        "btn_update_download_svg", "btn_update_drop_update_svg", "btn_update_stage2_svg", "btn_update_stage3_svg",
        "btn_update_stage4_svg", "btn_new_firmware_svg", "btn_check_updates_white_svg",
    };

    // A face image's expected pixel size, and whether its PNG carries an alpha channel.
    struct Face { const char* name; int width, height; bool alpha; };

    const Face faces[] = {
        { "livepad_full_large_width_42_png", 42, 24, false },
        { "livepad_full_small_width_42_png", 42, 24, false },
        { "livepad_half_large_png",          21, 24, true },
        { "livepad_half_small_png",          21, 24, true },
        { "sequencer_png",                   42, 24, true },
    };

    juce::MemoryBlock resource (const char* name)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name, size);
        // An unknown name yields an empty block, which the size assertions in the tests then
        // report.
        return data != nullptr ? juce::MemoryBlock (data, (size_t) size) : juce::MemoryBlock();
    }

    /** How many pixels of a picture differ from the colour behind it. */
    int paintedPixels (juce::Drawable& drawable, juce::Rectangle<float> area, juce::Image& sheet)
    {
        juce::Graphics g (sheet);
        // The area is filled with the background colour first, so only pixels the drawable changes
        // get counted. Only this area of the shared sheet is touched, so earlier icons stay as
        // drawn.
        g.setColour (juce::Colour (0xff242428));
        g.fillRect (area);
        // Scaled to fit the area and centred in it.
        drawable.drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);

        int painted = 0;

        for (int y = (int) area.getY(); y < (int) area.getBottom(); ++y)
            for (int x = (int) area.getX(); x < (int) area.getRight(); ++x)
                painted += sheet.getPixelAt (x, y) != juce::Colour (0xff242428) ? 1 : 0;

        return painted;
    }
}

TEST (Resources, EveryIconIsAnSvgThatDrawsSomething)
{
    // All icons side by side, for a look at the artwork (written when the tests have a screenshot folder).
    const int cell = 64, columns = 12;
    // Rows are the name count divided by 12, plus one. The 71 names give 71 / 12 + 1 = 6 rows, a
    // 768 by 384 sheet. A count that is an exact multiple of 12 leaves one empty row.
    juce::Image sheet (juce::Image::RGB, columns * cell, ((int) std::size (svgNames) / columns + 1) * cell, true);
    int index = 0;

    for (auto* name : svgNames)
    {
        SCOPED_TRACE (name);
        const auto data = resource (name);
        // The ASSERT ends the whole test at the first missing icon, so the names after it go
        // unchecked.
        ASSERT_GT (data.getSize(), 0u) << "not embedded";
        EXPECT_TRUE (data.toString().contains ("<svg"));
        EXPECT_FALSE (data.toString().contains ("<text")) << "digits and words are drawn as paths";

        auto drawable = juce::Drawable::createFromImageData (data.getData(), data.getSize());
        ASSERT_NE (drawable, nullptr);
        EXPECT_FALSE (drawable->getDrawableBounds().isEmpty());

        // Each icon gets a 56 pixel square inset 4 pixels inside its 64 pixel cell. Index 13, for
        // example, is column 1, row 1, at (68, 68).
        const juce::Rectangle<float> area ((float) (index % columns * cell + 4), (float) (index / columns * cell + 4),
                                           (float) (cell - 8), (float) (cell - 8));
        EXPECT_GT (paintedPixels (*drawable, area, sheet), 20) << "the icon is blank";
        ++index;
    }

    const auto folder = juce::SystemStats::getEnvironmentVariable ("VUROLAB_SCREENSHOTS", {});

    if (folder.isNotEmpty())
    {
        const auto file = juce::File (folder).getChildFile ("icons.png");
        file.getParentDirectory().createDirectory();
        // The old file is deleted first because `FileOutputStream` appends to an existing file.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (sheet, out);
    }
}

TEST (Resources, FacesHaveOnePixelPerCell)
{
    for (const auto& face : faces)
    {
        SCOPED_TRACE (face.name);
        const auto data = resource (face.name);
        ASSERT_GT (data.getSize(), 0u);

        const auto image = juce::ImageFileFormat::loadFrom (data.getData(), data.getSize());
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), face.width);
        EXPECT_EQ (image.getHeight(), face.height);

        // The PNG header's colour type: 2 for RGB, 6 for RGBA.
        EXPECT_EQ ((int) static_cast<const juce::uint8*> (data.getData())[25], face.alpha ? 6 : 2);
    }
}

TEST (Resources, BothFontsAreEmbeddedTrueTypeFiles)
{
    for (auto* name : { "MontserratRegular_ttf", "MontserratSemiBold_ttf" })
    {
        const auto data = resource (name);
        ASSERT_GT (data.getSize(), 4u) << name;
        // The first four bytes, read big-endian, must be 0x00010000, the TrueType version tag.
        EXPECT_EQ (juce::ByteOrder::bigEndianInt (data.getData()), 0x00010000u) << name;
        // Each resource must come from its own font file, matched by the resource name's prefix.
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (name),
                      juce::String (name).startsWith ("MontserratRegular") ? "Montserrat-Regular.ttf" : "Montserrat-SemiBold.ttf");
    }
}
