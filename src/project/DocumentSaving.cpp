#include "DocumentSaving.h"
#include "DocumentFiles.h"
#include "ui/CustomAlertWindow.h"

namespace document_files
{
    bool saveUnderFileName (const juce::ValueTree& root, const juce::File& file, const juce::String& kind)
    {
        auto xml = root.createXml();

        if (xml == nullptr)
            return false;

        xml->setAttribute ("name", documentNameOf (file));
        const auto written = writeXml (*xml, file);

        if (written.failed())
            showAlert (juce::MessageBoxIconType::WarningIcon,
                       kind + " saving error \n The " + kind.toLowerCase() + " could not be written to "
                           + file.getFullPathName() + "\n" + written.getErrorMessage());

        return written.wasOk();
    }
}
