/*
 * Builds the schema of each of the five data versions and gives each version namespace its entry
 * points. Each vN::schema() forwards to schemaOfVersion, which keeps every version's SchemaVersion
 * as a function-local static linked to the version before it, so the first request for version 5
 * also builds versions 1 to 4. validateByType and isValid both pass the tree to that schema.
 * largestRecordPropertyCount scans every version's table once and keeps the result.
 */
#include "DataVersions.h"
#include "RecordSchemas.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// Expands to the three functions of version N, all of which end in the schema returned by
// schemaOfVersion (N).
#define VURO_DEFINE_DATA_VERSION_ENTRY_POINTS(N)                                                \
    namespace data_structure::v##N                                                              \
    {                                                                                           \
        const SchemaVersion& schema()                     { return schemaOfVersion (N); }       \
        bool validateByType (const juce::ValueTree& tree) { return schema().validateByType (tree); } \
        bool isValid (const juce::ValueTree& tree)        { return validateByType (tree); }     \
    }

VURO_DEFINE_DATA_VERSION_ENTRY_POINTS (1)
VURO_DEFINE_DATA_VERSION_ENTRY_POINTS (2)
VURO_DEFINE_DATA_VERSION_ENTRY_POINTS (3)
VURO_DEFINE_DATA_VERSION_ENTRY_POINTS (4)
VURO_DEFINE_DATA_VERSION_ENTRY_POINTS (5)

#undef VURO_DEFINE_DATA_VERSION_ENTRY_POINTS

namespace data_structure
{
    const SchemaVersion& schemaOfVersion (int dataVersion)
    {
        // Each version takes the types it does not declare from the one before,
        // so the schemas are built oldest first, each once.
        switch (dataVersion)
        {
            case 1: { static const SchemaVersion s (v1::schemaDefinition(), nullptr);              return s; }
            // Taking the address of schemaOfVersion (1) builds version 1 before version 2's
            // constructor runs, and then only once.
            case 2: { static const SchemaVersion s (v2::schemaDefinition(), &schemaOfVersion (1)); return s; }
            case 3: { static const SchemaVersion s (v3::schemaDefinition(), &schemaOfVersion (2)); return s; }
            case 4: { static const SchemaVersion s (v4::schemaDefinition(), &schemaOfVersion (3)); return s; }
            case 5: { static const SchemaVersion s (v5::schemaDefinition(), &schemaOfVersion (4)); return s; }
            default: break;
        }

        // Reached for 0, negative numbers and anything above 5.
        throw std::out_of_range ("unknown data version " + std::to_string (dataVersion)
                                 + ": the editor knows data versions 1 to 5");
    }

    int largestRecordPropertyCount()
    {
        // The lambda runs on the first call only; later calls return the stored count.
        static const int largest = []
        {
            std::size_t most = 0;

            for (int version = 1; version <= currentDataVersion; ++version)
                for (auto* declaration : schemaOfVersion (version).getTable())
                    most = std::max (most, declaration->properties.size() + declaration->unlistedProperties.size());

            return (int) most;
        }();

        return largest;
    }
}
