#pragma once

#include "PropertyHolder.h"

#include <vector>

namespace data_structure
{
    class SchemaVersion;

    /** How a record's validator treats its children. */
    enum class ValidatorForm
    {
        requiredChildren,   ///< every listed child type at least once; every child listed and valid
        singleChild,        ///< exactly one child, of a listed type and valid
        allowedChildren     ///< any number of children, each of a listed type and valid
    };

    /**
        The schema of one record as one data version declares it: its name, the
        descriptors of its properties, the record types it may hold, and the form
        of its validator.

        Declarations are tables, not code: one validator walks all of them. A
        declaration belongs to the data version that declares it, and validates
        its children by that version's dispatcher even where a later version
        reuses it.
    */
    class RecordDeclaration
    {
    public:
        RecordDeclaration (const juce::Identifier& recordName,
                           const SchemaVersion& declaringVersion,
                           ValidatorForm validatorForm,
                           std::vector<const PropertyHolderBase*> propertyList,
                           std::vector<juce::Identifier> childTypeList,
                           std::vector<const PropertyHolderBase*> unlistedPropertyList = {});

        RecordDeclaration (const RecordDeclaration&) = delete;
        RecordDeclaration& operator= (const RecordDeclaration&) = delete;

        /**
            True when the tree is this record and conforms: its type matches, every
            listed property is valid, the form's child test holds, and every child
            is of a listed type and valid in the declaring version. Never changes
            the tree; an invalid tree fails.
        */
        bool isValid (const juce::ValueTree& tree) const;

        bool allowsChildType (const juce::Identifier& type) const;

        /** The descriptor of a key, listed or not; nullptr when the record has none. */
        const PropertyHolderBase* findProperty (const juce::Identifier& key) const;

        const juce::Identifier name;
        const SchemaVersion& version;
        const ValidatorForm form;

        /** Tested in this order; the descriptors are static objects owned elsewhere. */
        const std::vector<const PropertyHolderBase*> properties;

        /** Each type at most once; required children are tested in this order. */
        const std::vector<juce::Identifier> childTypes;

        /** Descriptors that converters and editors use but the validator does not test. */
        const std::vector<const PropertyHolderBase*> unlistedProperties;
    };
}
