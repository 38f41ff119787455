/*
 * Saves a layout or project tree with writeTree under the file's own name, and warns the user with
 * the write's error when it fails.
 */
#include "DocumentSaving.h"
#include "DocumentFiles.h"
#include "ui/CustomAlertWindow.h"

namespace document_files
{
    bool saveUnderFileName (const juce::ValueTree& root, const juce::File& file, const juce::String& kind)
    {
        // An invalid tree gives false with no alert and no file written.
        if (! root.isValid())
            return false;

        const auto written = writeTree (root, documentNameOf (file), file);

        if (written.failed())
            showAlert (juce::MessageBoxIconType::WarningIcon,
                       kind + " saving error \n The " + kind.toLowerCase() + " could not be written to "
                           + file.getFullPathName() + "\n" + written.getErrorMessage());

        return written.wasOk();
    }
}
