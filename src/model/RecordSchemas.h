#pragma once

#include "RecordSpec.h"

/*
    The schema tables of the five data versions. Each version lists the records
    it declares; a version that changes a record adds one row for it and takes
    every other row over from the version before.
*/
namespace data_structure
{
    namespace v1 { SchemaDefinition schemaDefinition(); }
    namespace v2 { SchemaDefinition schemaDefinition(); }
    namespace v3 { SchemaDefinition schemaDefinition(); }
    namespace v4 { SchemaDefinition schemaDefinition(); }
    namespace v5 { SchemaDefinition schemaDefinition(); }

    /** The names of the records, in the order given. */
    std::vector<juce::Identifier> namesOf (const std::vector<RecordSpec>& records);
}
