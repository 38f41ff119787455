#pragma once

#include "DataVersions.h"
#include "RecordCodec.h"

#include <stdexcept>
#include <string>

namespace data_structure
{
    /**
        Typed access to the declaration that one data version makes of one
        record: data_structure::v5::LayoutInterface::isValid (tree) and so on.

        Every data version has one such class for each record it declares (see
        RecordInterfaces.h); records it takes over from older versions are
        reached through those versions' classes.
    */
    template <int DataVersion, const juce::Identifier& RecordName>
    struct RecordSchemaAccess
    {
        static constexpr int dataVersion = DataVersion;

        static const juce::Identifier& getRecordName() noexcept { return RecordName; }

        /** The declaration; throws std::logic_error if the version does not declare the record. */
        static const RecordDeclaration& declaration()
        {
            static const RecordDeclaration& d = lookUp();
            return d;
        }

        /** True when the tree is this record and conforms to this version's declaration. */
        static bool isValid (const juce::ValueTree& tree)                       { return declaration().isValid (tree); }

        static const std::vector<const PropertyHolderBase*>& properties()       { return declaration().properties; }
        static const std::vector<juce::Identifier>& childTypes()                { return declaration().childTypes; }

        /** The descriptor of one of the record's keys; throws std::out_of_range for a key it lacks. */
        static const PropertyHolderBase& property (const juce::Identifier& key)
        {
            if (auto* p = declaration().findProperty (key))
                return *p;

            throw std::out_of_range ("record " + RecordName.toString().toStdString() + " of data version "
                                     + std::to_string (DataVersion) + " has no property " + key.toString().toStdString());
        }

        /** The record's packed form; throws std::logic_error for a record that has none. */
        static const RecordCodec& codec()
        {
            static const RecordCodec& c = codecOf (DataVersion, RecordName);
            return c;
        }

        /** Reads the record's tree from its packed bytes (at least codec().size() of them). */
        static juce::ValueTree createValueTree (ConstPackedBytes packed)           { return codec().read (packed); }

        /**
            Writes the tree into packed bytes that the caller owns and has filled
            (with 0xFF): the whole record, or nothing when it cannot be written.
        */
        static void createDataStruct (const juce::ValueTree& tree, PackedBytes packed) { codec().writeWhole (tree, packed); }

    private:
        static const RecordDeclaration& lookUp()
        {
            if (auto* d = schemaOfVersion (DataVersion).findOwnDeclaration (RecordName))
                return *d;

            throw std::logic_error ("data version " + std::to_string (DataVersion) + " does not declare "
                                    + RecordName.toString().toStdString());
        }
    };

    /**
        The operations a record has beyond its schema and packed form: each data
        version's record files specialise this for the records that need more
        (document builders, lookups of particular children).
    */
    template <int DataVersion, const juce::Identifier& RecordName>
    struct RecordOperations : RecordSchemaAccess<DataVersion, RecordName> {};

    /** A record class; the document accessors specialise it. */
    template <int DataVersion, const juce::Identifier& RecordName>
    struct RecordInterface : RecordOperations<DataVersion, RecordName> {};
}
