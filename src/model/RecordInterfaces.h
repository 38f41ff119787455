#pragma once

#include "DocumentAccessors.h"

/*
    The record classes of every data version: data_structure::vN::<Record>Interface
    for each record that version N declares (a name that already ends in
    "Interface" is used as it is). Records a version takes over from an older
    one have no class in the newer version's namespace.
*/
#define VURO_RECORD_CLASS(N, name)            using name##Interface = RecordInterface<N, ids::name>;
#define VURO_RECORD_CLASS_KEEP_NAME(N, name)  using name = RecordInterface<N, ids::name>;

#define VURO_V1_CLASS(name)   VURO_RECORD_CLASS (1, name)
#define VURO_V1_CLASS_I(name) VURO_RECORD_CLASS_KEEP_NAME (1, name)
#define VURO_V2_CLASS(name)   VURO_RECORD_CLASS (2, name)
#define VURO_V2_CLASS_I(name) VURO_RECORD_CLASS_KEEP_NAME (2, name)
#define VURO_V3_CLASS(name)   VURO_RECORD_CLASS (3, name)
#define VURO_V3_CLASS_I(name) VURO_RECORD_CLASS_KEEP_NAME (3, name)
#define VURO_V4_CLASS(name)   VURO_RECORD_CLASS (4, name)
#define VURO_V4_CLASS_I(name) VURO_RECORD_CLASS_KEEP_NAME (4, name)
#define VURO_V5_CLASS(name)   VURO_RECORD_CLASS (5, name)
#define VURO_V5_CLASS_I(name) VURO_RECORD_CLASS_KEEP_NAME (5, name)

namespace data_structure
{
    namespace v1
    {
        VURO_V1_RECORD_NAMES (VURO_V1_CLASS, VURO_V1_CLASS_I)
        VURO_V1_CLASS (VruoLabLayout)
    }

    namespace v2
    {
        VURO_V2_RECORD_NAMES (VURO_V2_CLASS, VURO_V2_CLASS_I)
        VURO_V2_CLASS (VuroLabProject)
    }

    namespace v3
    {
        VURO_V3_RECORD_NAMES (VURO_V3_CLASS, VURO_V3_CLASS_I)
        VURO_V3_CLASS (VuroLabProject)
    }

    namespace v4
    {
        VURO_V4_RECORD_NAMES (VURO_V4_CLASS, VURO_V4_CLASS_I)
        VURO_V4_CLASS (VuroLabProject)
    }

    namespace v5
    {
        VURO_V5_RECORD_NAMES (VURO_V5_CLASS, VURO_V5_CLASS_I)
        VURO_V5_CLASS (VuroLabProject)
    }
}

#undef VURO_RECORD_CLASS
#undef VURO_RECORD_CLASS_KEEP_NAME
#undef VURO_V1_CLASS
#undef VURO_V1_CLASS_I
#undef VURO_V2_CLASS
#undef VURO_V2_CLASS_I
#undef VURO_V3_CLASS
#undef VURO_V3_CLASS_I
#undef VURO_V4_CLASS
#undef VURO_V4_CLASS_I
#undef VURO_V5_CLASS
#undef VURO_V5_CLASS_I
