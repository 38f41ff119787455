/*
 * Builds data version 2's schema from version 1's rows. Three rows are swapped in place and two
 * project records are appended. The dispatch order is simply the list of record names, so every
 * declared record is dispatched and none is borrowed from an earlier version.
 */
#include "RecordSchemas.h"
#include "RecordEnums.h"
#include "RecordNames.h"

namespace data_structure
{
    // Copies each record's name in row order. Duplicate names are kept, and an empty list gives an
    // empty result.
    std::vector<juce::Identifier> namesOf (const std::vector<RecordSpec>& records)
    {
        std::vector<juce::Identifier> names;

        for (auto& record : records)
            names.push_back (record.name);

        return names;
    }
}

// Data version 2 declares every record again: it keeps version 1's rows but for
// three, and adds the project records.
namespace data_structure::v2
{
    namespace id = ids;
    using namespace schema_rows;

    SchemaDefinition schemaDefinition()
    {
        // Replaced rows keep version 1's positions, so their places in the dispatch order do not
        // move. A name missing from version 1 throws std::logic_error.
        auto records = withReplacements (v1::schemaDefinition().records, {
            { id::Scale, required, { choice<v1::Scale::Name> ("name", 419, 4095) }, {} },

            { id::GlissandoTune, required, { flag ("disabled"), flag ("yDisabled", "disabled"),
                                             choice<v1::GlissandoTune::Filter> ("filter", 0, 1),
                                             choice<v1::GlissandoTune::Style> ("style", 0, 2),
                                             u8 ("smoothing", 0, 250), u8 ("pitchBendRange", 1, 48) }, {} },

            { id::KeyboardAttributes, required, { u8 ("keyWidth"), u8 ("keyHeight"), u8 ("degreesLineOffset", 1, 48),
                                                  u8 ("semitonesLineOffset", 1, 48), u8 ("startNote", 0, 127),
                                                  flag ("octaveFixed"), flag ("chromaNotesShown"), flag ("mpeEnabled"),
                                                  choice<v1::Keyboard::MPEMasterChannel> ("mpeMasterChannel", 0, 1) },
              { id::Scale, id::GlissandoTune, id::CC74Tune } },
        });

        // These are appended after all of version 1's rows, so these two types come last in the
        // dispatch order.
        records.push_back ({ id::VuroLabProject, required,
                             { text ("name"), u16 ("selectedLayouts", 0, 65535), id32 ("uniqueID") },
                             { id::VersionVuroData, id::ProjectLayouts } });
        records.push_back ({ id::ProjectLayouts, allowed, {}, { id::VruoLabLayout } });

        return { 2, records, namesOf (records) };
    }
}
