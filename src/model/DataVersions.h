#pragma once

#include "RecordNames.h"
#include "SchemaVersion.h"

/*
    The five data versions of the record format. Each has its schema (the
    dispatch table of the declarations it uses), a dispatcher and an entry point.

    Code outside the data model calls record validators only; the dispatchers
    and entry points are what those validators recurse through.
*/

#define VURO_DECLARE_DATA_VERSION(N)                                                   \
    namespace data_structure::v##N                                                     \
    {                                                                                  \
        /** The declarations data version N uses, in comparison order. */              \
        const SchemaVersion& schema();                                                 \
                                                                                       \
        /** Validates a tree of any type this version knows; false for any other. */   \
        bool validateByType (const juce::ValueTree& tree);                             \
                                                                                       \
        /** The public entry point: the dispatcher's answer, unchanged. */             \
        bool isValid (const juce::ValueTree& tree);                                    \
    }

VURO_DECLARE_DATA_VERSION (1)
VURO_DECLARE_DATA_VERSION (2)
VURO_DECLARE_DATA_VERSION (3)
VURO_DECLARE_DATA_VERSION (4)
VURO_DECLARE_DATA_VERSION (5)

#undef VURO_DECLARE_DATA_VERSION

namespace data_structure
{
    /** The newest data version, the one the editor writes. */
    constexpr int currentDataVersion = 5;

    /**
        The schema of data version 1 to 5, built from its tables when first asked
        for; throws std::out_of_range for any other number.
    */
    const SchemaVersion& schemaOfVersion (int dataVersion);

    /** The most properties that any record of any data version has: no element of a document needs more. */
    int largestRecordPropertyCount();
}
