#pragma once

#include "Version.h"

#include <juce_data_structures/juce_data_structures.h>

/*
    The 12-byte version record and its tree form (VersionVuroData for the data
    version of a layout image or project, VersionVuroLab for the editor that
    built a layout file): prefix, major, minor, patch and the commit text.
*/
namespace data_structure
{
    /** A version record from its parts; only the first eight characters of the commit are kept. */
    v1::Version makeVersion (char prefix, int major, int minor, int patch, const char* commit);

    /** 'V' 5.0.3 "d34d952d": the data version of every layout image and project the editor builds. */
    v1::Version currentDataVersionStamp();

    /** 'V' 1.6.1 "0f0ba163": the version of this editor, carried by every layout file it builds. */
    v1::Version editorVersionStamp();

    /** The record of twelve 0xFF bytes: no version known. */
    v1::Version unknownVersion();

    namespace version_record
    {
        /**
            A tree of the given type (VersionVuroData or VersionVuroLab) holding
            the record. The commit text takes the bytes up to the first zero byte,
            at most eight, one character per byte, so that writing the text back
            gives the same bytes.
        */
        juce::ValueTree createValueTree (const juce::Identifier& type, const v1::Version& record);

        /**
            Writes a version tree over a record: bytes 0 to 3 become the low eight
            bits of prefix, major, minor and patch (0 when missing), then the
            commit's characters from byte 4, never more than eight. Commit bytes
            that the text does not reach keep their value.
        */
        void createDataStruct (const juce::ValueTree& version, v1::Version& record);
    }
}
