#pragma once

#include "model/RecordCodec.h"

/*
    The packed layouts that data versions 1, 2 and 3 share, written once and
    built for each version with that version's names and child codecs. Data
    version 1 lays out its records exactly as version 2 does, except for its
    scale and keyboard attributes.
*/
namespace data_structure::codec_tables
{
    std::vector<RecordCodecSpec> geometryAndAnimations (int version);
    std::vector<RecordCodecSpec> styleProperties();
    std::vector<RecordCodecSpec> style (int version);
    std::vector<RecordCodecSpec> tunesAndShaping (int version);
    std::vector<RecordCodecSpec> controlChanges (int version);
    std::vector<RecordCodecSpec> gridElements (int version);
    std::vector<RecordCodecSpec> keyboards (int version);
    std::vector<RecordCodecSpec> concatenate (std::initializer_list<std::vector<RecordCodecSpec>> lists);
}

namespace data_structure::records_v2_v3
{
    /** Layout and project images, and the version records. */
    std::vector<RecordCodecSpec> documentCodecs (int version);
}
