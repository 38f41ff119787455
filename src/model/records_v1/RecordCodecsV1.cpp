#include "model/RecordCodecTables.h"
#include "model/RecordNames.h"
#include "model/records_v2_v3/SharedCodecTables.h"

// Packed forms of the records of data version 1. Every layout is the one
// version 2 kept, except the scale, which also holds the start note and the
// line offset, four bits each.
namespace data_structure
{
    std::vector<RecordCodecSpec> v1::codecSpecs()
    {
        using namespace field;
        using namespace codec_tables;

        const std::vector<RecordCodecSpec> noteAndScale {
            { ids::Note, 1, { bits ("root", 0, 0, 4), bits ("baseOctave", 0, 4, 4) } },
            { ids::Scale, 4, { word16 ("name", 0), bits ("startNote", 3, 0, 4), bits ("lineOffset", 3, 4, 4) } },
        };

        return concatenate ({ geometryAndAnimations (1), styleProperties(), style (1), noteAndScale, tunesAndShaping (1),
                              controlChanges (1), gridElements (1), keyboards (1), records_v2_v3::documentCodecs (1) });
    }
}
