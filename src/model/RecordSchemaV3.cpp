/*
 * Builds data version 3's schema from version 2's. A named subset of version 2's rows is copied
 * unchanged and the changed or new rows are appended. The dispatch order is version 2's with the
 * new types spliced in after fixed anchor types. Types left in that order but not declared here
 * are resolved later through the previous version's declarations. Each call rebuilds version 2's
 * definition from scratch.
 */
#include "RecordSchemas.h"
#include "RecordEnums.h"
#include "RecordNames.h"

// Data version 3 moved the controller number into a Controller record, put the
// key styles under the keyboard attributes and let a keyboard hold either those
// attributes or a pixel canvas.
namespace data_structure::v3
{
    namespace id = ids;
    using namespace schema_rows;

    namespace
    {
        // Builds the rows for the controller-driven CC records. All use the required form with
        // CCAttributesBase and Controller as children, and only the relative kinds get an
        // initialValue in 0 to 127.
        RecordSpec controlChange (const juce::Identifier& name, bool relative)
        {
            std::vector<PropertySpec> properties;

            if (relative)
                properties.push_back (u8 ("initialValue", 0, 127));

            return { name, required, properties, { id::CCAttributesBase, id::Controller } };
        }
    }

    SchemaDefinition schemaDefinition()
    {
        // Used twice: once for its rows and once for its dispatch order.
        const auto previous = v2::schemaDefinition();

        // Declared again with version 2's rows unchanged.
        auto records = selectRecords (previous.records, {
            id::Style, id::StyleAttributes, id::CCAttributesBase, id::CC74Tune, id::VelocityTune, id::LiftTune,
            id::PressureTune, id::VibratoTune, id::GlissandoTune, id::Fader1DAttributes, id::Fader2DAttributes,
            id::KeyAttributes, id::ButtonNoteAttributes, id::ButtonControlChangeAttributes,
            id::ButtonProgramChangeAttributes, id::AbletonLivepadAttributes, id::APIZoneAttributes, id::GridElement,
            id::ChromaNoteStyles, id::ScaleNoteStyles, id::OffScaleNoteStyle, id::MainLayout, id::AltLayout,
            id::Layout, id::LayoutTag, id::Revisions, id::VruoLabLayout, id::VuroLabProject, id::ProjectLayouts
        });

        // CCPressure and the four axis CC rows are not inserted into the order below, so they must
        // already be in version 2's order. Otherwise the SchemaVersion constructor rejects them as
        // declared but missing from the dispatch order.
        const std::vector<RecordSpec> changedOrNew {
            { id::Controller, required, { flag ("disabled"), u8 ("value", 0, 127) }, {} },
            controlChange (id::CCPressure, false),
            controlChange (id::CCXAbsolute, false),
            controlChange (id::CCYAbsolute, false),
            controlChange (id::CCXRelative, true),
            controlChange (id::CCYRelative, true),

            { id::GridElementAttribute, single, { choice<GridElement::Type> ("type", 0, 200) },
              { id::Fader1DAttributes, id::Fader2DAttributes, id::KeyAttributes, id::ButtonNoteAttributes,
                id::ButtonControlChangeAttributes, id::ButtonProgramChangeAttributes, id::AbletonLivepadAttributes,
                id::APIZoneAttributes } },

            { id::KeyStyles, required, {}, { id::ChromaNoteStyles, id::ScaleNoteStyles, id::OffScaleNoteStyle } },

            { id::PixelCanvasAttributes, required,
              { flag ("octaveFixed"), flag ("mpeEnabled"), choice<v1::Keyboard::MPEMasterChannel> ("mpeMasterChannel", 0, 1) },
              { id::GlissandoTune } },

            { id::KeyboardAttributes, required, { u8 ("keyWidth"), u8 ("keyHeight"), u8 ("degreesLineOffset", 1, 48),
                                                  u8 ("semitonesLineOffset", 1, 48), u8 ("startNote", 0, 127),
                                                  flag ("octaveFixed"), flag ("chromaNotesShown"), flag ("mpeEnabled"),
                                                  choice<v1::Keyboard::MPEMasterChannel> ("mpeMasterChannel", 0, 1) },
              { id::Scale, id::GlissandoTune, id::CC74Tune, id::KeyStyles } },

            { id::Keyboard, required, { choice<Keyboard::Type> ("type", 0, 5) },
              { id::Animations, id::Geometry, id::KeyAttributes, id::KeyboardUnionInterface } },

            { id::KeyboardUnionInterface, single, {}, { id::KeyboardAttributes, id::PixelCanvasAttributes } },
        };

        // The dispatch order is built separately below, so this row order does not affect it.
        records.insert (records.end(), changedOrNew.begin(), changedOrNew.end());

        // Each insertAfter throws std::logic_error if its anchor is absent. For an order ending
        // [..., GridElement, X], the second call gives [..., GridElement, KeyStyles,
        // PixelCanvasAttributes, X].
        auto order = insertAfter (previous.dispatchOrder, id::CCAttributesBase, { id::Controller });
        order = insertAfter (order, id::GridElement, { id::KeyStyles, id::PixelCanvasAttributes });
        order = insertAfter (order, id::Keyboard, { id::KeyboardUnionInterface });

        return { 3, records, order };
    }
}
