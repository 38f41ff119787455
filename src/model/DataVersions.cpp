#include "DataVersions.h"

#include <stdexcept>
#include <string>

#define VURO_DEFINE_DATA_VERSION_ENTRY_POINTS(N)                                                \
    namespace data_structure::v##N                                                              \
    {                                                                                           \
        bool validateByType (const juce::ValueTree& tree) { return schema.validateByType (tree); } \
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
        switch (dataVersion)
        {
            case 1: return v1::schema;
            case 2: return v2::schema;
            case 3: return v3::schema;
            case 4: return v4::schema;
            case 5: return v5::schema;
            default: break;
        }

        throw std::out_of_range ("unknown data version " + std::to_string (dataVersion)
                                 + ": the editor knows data versions 1 to 5");
    }
}
