#include "DataVersions.h"

/*
    The dispatch tables of the five data versions. Each version lists the
    declarations it uses in comparison order; the record declarations themselves
    live with the records of each version.
*/
namespace data_structure
{
    namespace v1 { const SchemaVersion schema { 1, {} }; }
    namespace v2 { const SchemaVersion schema { 2, {} }; }
    namespace v3 { const SchemaVersion schema { 3, {} }; }
    namespace v4 { const SchemaVersion schema { 4, {} }; }
    namespace v5 { const SchemaVersion schema { 5, {} }; }
}
