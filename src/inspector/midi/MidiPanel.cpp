/*
 * Builds and drives the column of a TUNE panel. The add… calls append components to `entries` in
 * display order, each with a function that gives its current height, and heap-built sections go
 * into `ownedSections`. resized() stacks a 10-pixel gap, the title and every entry, then calls
 * resized() again on bars and warnings. Every property-change callback calls refresh(). The
 * helpers read the element's and the layout's records to drive the usage warnings, assign a
 * controller number or CV output when a source is switched on, and keep relative gestures' initial
 * values inside their ranges.
 */
#include "MidiPanel.h"

#include "canvas/PadLayout.h"
#include "model/RecordInterfaces.h"
#include "project/ProjectManager.h"
#include "ui/UiTexts.h"

#include <algorithm>

MidiPanel::MidiPanel (const juce::String& titleText, SideInfoPanel& side, PadLayout& canvas)
    : SettingsPanel (titleText, side, canvas)
{
    setRoundedCorners (14);
    // Both warnings start hidden; checkUsage shows them only on a conflict.
    ccWarning.setShown (false);
    cvWarning.setShown (false);
}

MidiPanel::~MidiPanel()
{
    // the overlays point at rows and tab buttons that go before the base's list
    helpOverlays.clear();
}

//==============================================================================
TitleSection& MidiPanel::addHeader (const juce::String& text)
{
    auto* header = new TitleSection (text, false, false);
    ownedSections.add (header);
    content.addAndMakeVisible (header);
    // The height is a function, so each layout uses the header's preferred height at that moment;
    // false means no extra resized() call.
    entries.push_back ({ header, [header] { return header->getPreferredHeight(); }, false });
    return *header;
}

SeperatorSection& MidiPanel::addSeparator()
{
    auto* separator = new SeperatorSection();
    ownedSections.add (separator);
    separator->setStyle (1);
    content.addAndMakeVisible (separator);
    entries.push_back ({ separator, [separator] { return separator->getPreferredHeight(); }, false });
    return *separator;
}

void MidiPanel::addRow (ItemComponent& row, const juce::String& help)
{
    content.addAndMakeVisible (row);
    // Help is attached only when non-empty, so the default argument adds a row with no help.
    entries.push_back ({ &row, [&row] { return row.getItemHeight(); }, false });

    if (help.isNotEmpty())
        addHelp (row, help);
}

void MidiPanel::addGroup (ItemStruct& group, const juce::String& help)
{
    // Every row of the group gets the same help text.
    for (auto* row : group.items)
        addRow (*row, help);
}

void MidiPanel::addWarning (WarningComponent& warning)
{
    content.addAndMakeVisible (warning);
    entries.push_back ({ &warning, [&warning] { return warning.getPreferredHeight(); }, true });
}

ToggleButtonsBar& MidiPanel::addBar (std::vector<Page> pages, int initialTab)
{
    auto* bar = new ToggleButtonsBar();
    ownedSections.add (bar);

    for (auto& page : pages)
    {
        // Each page's rows sit on their own ItemPanel, owned by this panel; they are not entries
        // of the column.
        auto* panel = new ItemPanel();
        ownedSections.add (panel);

        for (auto* group : page.groups)
            for (auto* row : group->items)
            {
                panel->addAndMakeVisible (row);

                // A row listed in `ownHelp` uses that text instead of the page's help, even when
                // it is empty, which leaves the row with no help.
                const auto own = std::find_if (page.ownHelp.begin(), page.ownHelp.end(), [row] (const auto& h) { return h.first == row; });
                const auto& help = own != page.ownHelp.end() ? own->second : page.help;

                if (help.isNotEmpty())
                    addHelp (*row, help);
            }

        auto* button = bar->addTab (page.tab, panel);
        addHelp (*button, page.help);
    }

    bar->selectTab (initialTab);
    // Switching tabs changes which rows are on screen, so the panel refreshes.
    bar->onChange = [this] { refresh(); };
    content.addAndMakeVisible (bar);
    entries.push_back ({ bar, [bar] { return bar->getPreferredHeight(); }, true });
    return *bar;
}

MidiPanel::Page MidiPanel::controlChangePage (const juce::String& tab, CCSourceItemStruct& source, const juce::String& help)
{
    // Only the value-range row takes its own help; every other row of the source shares `help`.
    return { tab, { &source }, help, { { &source.attributes.minMaxItem, texts::valueRangeHelp } } };
}

MidiPanel::Page MidiPanel::controlChangePage (const juce::String& tab, CCRelativeItemStruct& source, const juce::String& help)
{
    // The cast selects the CCSourceItemStruct overload; without it, this call would resolve to
    // this same overload and recurse forever.
    auto page = controlChangePage (tab, static_cast<CCSourceItemStruct&> (source), help);
    page.ownHelp.push_back ({ &source.initialValueItem, texts::cc74InitialValueHelp });
    return page;
}

MidiPanel::Page MidiPanel::voltageRangePage (const juce::String& tab, CVGestureAbsoluteItemStruct& gesture)
{
    // The page help is empty, so only the range row gets help.
    return { tab, { &gesture }, {}, { { &gesture.continuous.minMaxItem, texts::valueRangeHelp } } };
}

//==============================================================================
void MidiPanel::resized()
{
    SettingsPanel::resized();

    // A 10-pixel gap with no component, then the title, come before the entries.
    RowList rows { { nullptr, 10 }, { &title, title.getPreferredHeight() } };

    for (auto& entry : entries)
        rows.push_back ({ entry.component, entry.height() });

    layoutRows (rows);

    // a bar or warning whose size stays must still place what it holds now
    for (auto& entry : entries)
        if (entry.layOutAgain)
            entry.component->resized();
}

void MidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    refresh();
}

//==============================================================================
juce::ValueTree MidiPanel::projectTree() const   { return padLayout->getProjectManager().project; }
juce::ValueTree MidiPanel::layoutTree() const    { return padLayout->getLayoutTree(); }

bool MidiPanel::elementRecord (data_structure::v5::GridElement& record) const
{
    // Filling with 0xff first means any field createDataStruct leaves unwritten holds all-ones
    // bytes rather than leftover stack contents.
    std::memset (&record, 0xff, sizeof (record));

    try
    {
        data_structure::v5::GridElementInterface::createDataStruct (element, record);
        return true;
    }
    catch (const std::exception&)
    {
        // Only std::exception is caught here; the record may then be partly filled.
        return false;
    }
}

bool MidiPanel::layoutImage (data_structure::v5::Layout& image) const
{
    return writeLayoutImage (layoutTree(), image);
}

void MidiPanel::checkUsage (const CCUsageTable* ownControllers, const CvOutputUsage* ownOutputs)
{
    data_structure::v5::Layout image;
    const auto written = layoutImage (image);

    const auto show = [] (WarningComponent& warning, bool conflicts, const std::string& text)
    {
        // The text is replaced only on a conflict; otherwise the warning keeps its old text and is
        // hidden.
        if (conflicts)
            warning.setText (text);

        warning.setShown (conflicts);
    };

    // A null table skips that check and leaves its warning as it was.
    if (ownControllers != nullptr)
    {
        std::string text;
        // When the image cannot be written, `written` is false and the warning is hidden.
        show (ccWarning, written && appendCCConflictWarning (countLayoutCCUsage (image), *ownControllers, text), text);
    }

    if (ownOutputs != nullptr)
    {
        std::string text;
        show (cvWarning, written && appendCVConflictWarning (*ownOutputs, countLayoutCvOutputUsage (image), text), text);
    }
}

CvOutputUsage MidiPanel::gridElementOutputs() const
{
    data_structure::v5::GridElement record;
    // When the record cannot be written, the element counts as driving no outputs.
    return elementRecord (record) ? countGridElementCvOutputUsage (record) : CvOutputUsage {};
}

CvOutputUsage MidiPanel::presentOutputUsage (const CVOutputItemStruct& output)
{
    CvOutputUsage own;
    // The index is the output row's current value, read straight from its bound tree.
    const auto index = (int) output.outputItem.getPropertyHolder()->get (output.outputItem.getValueTree());

    // An index outside the counts table, such as a negative one, leaves the usage empty; index 2,
    // say, sets only counts[2] to 1.
    if (juce::isPositiveAndBelow (index, (int) own.counts.size()))
        own.counts[(size_t) index] = 1;

    return own;
}

void MidiPanel::constrainRelativeInitialValues (juce::ValueTree& written, const juce::Identifier& key, const juce::ValueTree& keyAttributes,
                                                CCRelativeItemStruct& ccX, CCRelativeItemStruct& ccY,
                                                CVGestureRelativeItemStruct& cvX, CVGestureRelativeItemStruct& cvY, bool bothAxes)
{
    using namespace data_structure;

    const auto rangeEdited = [&] (auto& group, const juce::Identifier& type, const juce::ValueTree& parent)
    {
        // The range counts as edited (false) for the gesture whose record holds the written child,
        // or for both gestures with `bothAxes`; a gesture with no record is skipped.
        if (auto record = parent.getChildWithName (type); record.isValid() && (bothAxes || written.getParent() == record))
            group.constrainInitialValue (record, false, undoManager);
    };

    // A range row reports its minimum, then its maximum: act on the first report only.
    if (key == juce::Identifier ("minValue") && written.hasType (v3::ids::CCAttributesBase))
    {
        rangeEdited (ccX, v3::ids::CCXRelative, keyAttributes);
        rangeEdited (ccY, v3::ids::CCYRelative, keyAttributes);
    }

    // For CV, a write of either bound runs the check, and the gestures are looked up below the
    // CVKey child instead of directly below the key attributes.
    if ((key == juce::Identifier ("min") || key == juce::Identifier ("max")) && written.hasType (v4::ids::CVContinous))
    {
        const auto cv = keyAttributes.getChildWithName (v4::ids::CVKey);
        rangeEdited (cvX, v4::ids::CVXRelative, cv);
        rangeEdited (cvY, v4::ids::CVYRelative, cv);
    }

    // From here only a write of a relative gesture's own initial value remains; it widens that
    // gesture's range (true) and never touches the other axis.
    if (key != juce::Identifier ("initialValue"))
        return;

    if (written.hasType (v3::ids::CCXRelative))    ccX.constrainInitialValue (written, true, undoManager);
    if (written.hasType (v3::ids::CCYRelative))    ccY.constrainInitialValue (written, true, undoManager);
    if (written.hasType (v4::ids::CVXRelative))    cvX.constrainInitialValue (written, true, undoManager);
    if (written.hasType (v4::ids::CVYRelative))    cvY.constrainInitialValue (written, true, undoManager);
}

//==============================================================================
void KeyGestureGroups::bind (const juce::ValueTree& keyAttributes, juce::UndoManager* undo)
{
    using namespace data_structure;
    // A missing CVKey child gives an invalid tree, so every CV child looked up below it is invalid
    // too.
    const auto cv = keyAttributes.getChildWithName (v4::ids::CVKey);

    ccXAbsolute.bindTree (keyAttributes.getChildWithName (v3::ids::CCXAbsolute), undo);
    ccYAbsolute.bindTree (keyAttributes.getChildWithName (v3::ids::CCYAbsolute), undo);
    ccPressure.bindTree (keyAttributes.getChildWithName (v3::ids::CCPressure), undo);
    ccXRelative.bindTree (keyAttributes.getChildWithName (v3::ids::CCXRelative), undo);
    ccYRelative.bindTree (keyAttributes.getChildWithName (v3::ids::CCYRelative), undo);
    cvNote.bindTree (cv.getChildWithName (v4::ids::CVNoteInterface), undo);
    cvVelocity.bindTree (cv.getChildWithName (v4::ids::CVVelocity), undo);
    cvPressure.bindTree (cv.getChildWithName (v4::ids::CVPressure), undo);
    cvXAbsolute.bindTree (cv.getChildWithName (v4::ids::CVXAbsolute), undo);
    cvYAbsolute.bindTree (cv.getChildWithName (v4::ids::CVYAbsolute), undo);
    cvXRelative.bindTree (cv.getChildWithName (v4::ids::CVXRelative), undo);
    cvYRelative.bindTree (cv.getChildWithName (v4::ids::CVYRelative), undo);
}

bool KeyGestureGroups::updateVisibility (const juce::ValueTree& keyAttributes)
{
    using namespace data_structure;
    const auto cv = keyAttributes.getChildWithName (v4::ids::CVKey);
    const auto noteBlock = cv.getChildWithName (v4::ids::CVNoteInterface);

    ccPressure.updateVisibility (keyAttributes.getChildWithName (v3::ids::CCPressure));
    ccXAbsolute.updateVisibility (keyAttributes.getChildWithName (v3::ids::CCXAbsolute));
    ccYAbsolute.updateVisibility (keyAttributes.getChildWithName (v3::ids::CCYAbsolute));
    ccXRelative.updateVisibility (keyAttributes.getChildWithName (v3::ids::CCXRelative));
    ccYRelative.updateVisibility (keyAttributes.getChildWithName (v3::ids::CCYRelative));
    cvNote.updateVisibility (noteBlock);
    cvVelocity.updateVisibility (cv.getChildWithName (v4::ids::CVVelocity));
    cvPressure.updateVisibility (cv.getChildWithName (v4::ids::CVPressure));
    cvXAbsolute.updateVisibility (cv.getChildWithName (v4::ids::CVXAbsolute));
    cvYAbsolute.updateVisibility (cv.getChildWithName (v4::ids::CVYAbsolute));
    cvXRelative.updateVisibility (cv.getChildWithName (v4::ids::CVXRelative));
    cvYRelative.updateVisibility (cv.getChildWithName (v4::ids::CVYRelative));

    // A missing CVOutput record or key reads as not disabled, so the result is then true.
    return ! midi_rows::isDisabled (noteBlock.getChildWithName (v4::ids::CVOutput));
}

//==============================================================================
void MidiPanel::assignControllerWhenSwitchedOn (ControllerItemStruct& controller, std::function<int()> channel)
{
    // The callback runs after every write of the box but assigns a number only when the write left
    // the source on; the mask keeps the channel within 0..15, so 17 becomes 1.
    controller.enabledItem.onValueWritten = [this, channel] (juce::ValueTree& record, const juce::Identifier&)
    {
        if (! midi_rows::isDisabled (record))
            assignFreeControllerNumber (projectTree(), record, channel() & 15);
    };
}

void MidiPanel::assignOutputWhenSwitchedOn (CVOutputItemStruct& output, std::function<CvOutputUsage()> ownUsage)
{
    output.enabledItem.onValueWritten = [this, ownUsage] (juce::ValueTree& record, const juce::Identifier&)
    {
        // ownUsage is called at the moment of switching on, so it reflects the element's record at
        // that time.
        if (! midi_rows::isDisabled (record))
            assignLeastUsedCvOutput (layoutTree(), record, ownUsage());
    };
}
