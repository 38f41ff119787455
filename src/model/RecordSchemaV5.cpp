#include "RecordSchemas.h"
#include "RecordEnums.h"
#include "RecordNames.h"

// Data version 5, the current model: a new pressure tune, and the records on
// the way down to it declared again so that their children meet it.
namespace data_structure::v5
{
    namespace id = ids;
    using namespace schema_rows;

    SchemaDefinition schemaDefinition()
    {
        const auto previous = v4::schemaDefinition();

        auto records = selectRecords (previous.records, {
            id::KeyAttributes, id::GridElementAttribute, id::GridElement, id::Keyboard, id::KeyboardUnionInterface,
            id::Layout, id::LayoutTag, id::Revisions, id::VruoLabLayout, id::VuroLabProject, id::ProjectLayouts
        });

        records.push_back ({ id::PressureTune, required,
                             { flag ("disabled"), choice<PressureTune::ePressureType> ("pressureType", 0, 1),
                               choice<PressureTune::Tracking> ("tracking", 0, 7),
                               choice<v1::PressureTune::Filter> ("filter", 0, 1), u8 ("minValue", 0, 127),
                               u8 ("maxValue", 0, 127), u8 ("intensity"), u8 ("smoothing") }, {} });

        return { 5, records, previous.dispatchOrder };
    }
}
