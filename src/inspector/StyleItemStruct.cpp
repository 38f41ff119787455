/*
 * Builds the rows of one style properties record from a table. Each entry's key is looked up in
 * the record's version 2 declaration. A colour entry becomes a colour selector row that is also
 * listed in colourItems, and any other entry becomes a slider row. rows owns them all, items lists
 * them in table order, and bindTree points every row at one record tree and undo manager. Each
 * derived struct only passes its record type and its table.
 */
#include "StyleItemStruct.h"

#include "model/DataVersions.h"
#include "model/RecordDeclaration.h"
#include "model/SchemaVersion.h"

#include <stdexcept>

const PropertyHolderBase& StyleItemStruct::propertyOf (const juce::Identifier& record, const char* key)
{
    // Only the record's own declaration is searched. A missing record or key throws, so a misspelt
    // table entry fails when the struct is constructed instead of leaving a row without a
    // descriptor.
    if (auto* declaration = data_structure::schemaOfVersion (2).findOwnDeclaration (record))
        if (auto* descriptor = declaration->findProperty (key))
            return *descriptor;

    throw std::logic_error ("style record " + record.toString().toStdString() + " has no key " + key);
}

StyleItemStruct::StyleItemStruct (const char* type, std::initializer_list<RowEntry> entries)
    : recordType (type)
{
    for (const auto& entry : entries)
    {
        const auto& descriptor = propertyOf (recordType, entry.key);

        if (entry.colour)
        {
            auto* row = new ColorSelectorItem (entry.label, &descriptor, ItemComponent::topLevel);
            colourItems.push_back (row);
            rows.add (row);
        }
        else
        {
            rows.add (new SliderItem (entry.label, &descriptor, ItemComponent::topLevel));
        }

        // rows owns the row; items only holds the same pointer, in table order, for the panel that
        // lays the rows out.
        items.push_back (rows.getLast());
    }
}

// StylePanel passes an empty tree and a null undo manager here when the rows must let go of the
// record they had.
void StyleItemStruct::bindTree (juce::ValueTree record, juce::UndoManager* undo)
{
    for (auto* row : rows)
        row->setValueTree (record, undo);
}

// The rows in display order; the colour rows keep that order in colourItems.
SolidColorStyleItemStruct::SolidColorStyleItemStruct()
    : StyleItemStruct ("SolidColorProperties", { { "Color", "color", true } }) {}

LinearGradientStyleItemStruct::LinearGradientStyleItemStruct()
    : StyleItemStruct ("LinearGradientProperties", { { "Start", "startColor", true }, { "End", "endColor", true },
                                                     { "Grad angle", "gradientAngle", false } }) {}

SequencerGradientStyleItemStruct::SequencerGradientStyleItemStruct()
    : StyleItemStruct ("SequencerGradientProperties", { { "Start", "startColor", true }, { "End", "endColor", true },
                                                        { "Grad angle", "gradientAngle", false } }) {}

CircularGradientStyleItemStruct::CircularGradientStyleItemStruct()
    : StyleItemStruct ("CircularGradientProperties", { { "Center", "centerColor", true }, { "Edge", "edgeColor", true } }) {}

RectangularGradientStyleItemStruct::RectangularGradientStyleItemStruct()
    : StyleItemStruct ("RectangularGradientProperties", { { "Center", "centerColor", true }, { "Edge", "edgeColor", true } }) {}

EdgeColorStyleItemStruct::EdgeColorStyleItemStruct()
    : StyleItemStruct ("EdgeColorProperties", { { "Background", "backgroundColor", true }, { "Edge", "edgeColor", true } }) {}

ButtonDualIntensityStyleItemStruct::ButtonDualIntensityStyleItemStruct()
    : StyleItemStruct ("ButtonDualIntensityProperties", { { "Color", "baseColor", true }, { "Intensity", "disabledIntensity", false } }) {}

ButtonDualColorStyleItemStruct::ButtonDualColorStyleItemStruct()
    : StyleItemStruct ("ButtonDualColorProperties", { { "Enabled", "enabledColor", true }, { "Disabled", "disabledColor", true } }) {}

ButtonCenterFillStyleItemStruct::ButtonCenterFillStyleItemStruct()
    : StyleItemStruct ("ButtonCenterFillProperties", { { "Center", "centerColor", true }, { "Edge", "edgeColor", true } }) {}
