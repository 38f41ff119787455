#pragma once

#include "RecordCodec.h"

/*
    The packed-record tables of each data version, kept beside that version's
    records. A version lists the records whose packed form it declares; the
    others it converts with the codecs of the version that declared them.
*/
namespace data_structure
{
    std::vector<RecordCodecSpec> codecSpecsOfVersion (int dataVersion);

    namespace v1 { std::vector<RecordCodecSpec> codecSpecs(); }
    namespace v2 { std::vector<RecordCodecSpec> codecSpecs(); }
    namespace v3 { std::vector<RecordCodecSpec> codecSpecs(); }
    namespace v4 { std::vector<RecordCodecSpec> codecSpecs(); }
    namespace v5 { std::vector<RecordCodecSpec> codecSpecs(); }
}
