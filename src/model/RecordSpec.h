#pragma once

#include "PropertyHolder.h"
#include "RecordDeclaration.h"

#include <memory>
#include <vector>

namespace data_structure
{
    /**
        One property of a record as a line of a schema table: the descriptor's
        value type (through the function that builds it), key, range and the
        display name (the key where none is given).
    */
    struct PropertySpec
    {
        using Factory = std::unique_ptr<PropertyHolderBase> (*) (const PropertySpec&);

        Factory build;
        const char* key;
        juce::int64 minimum;
        juce::int64 maximum;
        const char* displayName;

        std::string getDisplayName() const { return displayName != nullptr ? displayName : key; }
    };

    /** One record as a schema table row: name, validator form, properties and child types. */
    struct RecordSpec
    {
        juce::Identifier name;
        ValidatorForm form;
        std::vector<PropertySpec> properties;
        std::vector<juce::Identifier> childTypes;

        /** Descriptors the record carries that its validator does not test. */
        std::vector<PropertySpec> unlistedProperties = {};
    };

    /**
        Everything that defines one data version's schema: the records it
        declares, and the order in which its dispatcher compares types. Types in
        that order which the version does not declare itself are served by the
        declaration that the previous version uses.
    */
    struct SchemaDefinition
    {
        int dataVersion;
        std::vector<RecordSpec> records;
        std::vector<juce::Identifier> dispatchOrder;
    };

    namespace schema_rows
    {
        /** Builds the descriptor for T, casting the range into T as the record format stores it. */
        template <typename T>
        std::unique_ptr<PropertyHolderBase> buildHolder (const PropertySpec& s)
        {
            using Holder = PropertyHolder<T>;
            return std::make_unique<Holder> (s.key,
                                             static_cast<T> (Holder::narrow (s.minimum)),
                                             static_cast<T> (Holder::narrow (s.maximum)),
                                             s.getDisplayName());
        }

        inline std::unique_ptr<PropertyHolderBase> buildText (const PropertySpec& s)
        {
            return std::make_unique<PropertyHolderString> (s.key, s.getDisplayName());
        }

        template <typename T>
        PropertySpec number (const char* key, juce::int64 min, juce::int64 max, const char* name = nullptr)
        {
            return { &buildHolder<T>, key, min, max, name };
        }

        inline PropertySpec u8 (const char* key, juce::int64 min = 0, juce::int64 max = 255, const char* name = nullptr)
        {
            return number<unsigned char> (key, min, max, name);
        }

        inline PropertySpec i8 (const char* key, juce::int64 min, juce::int64 max)  { return number<signed char> (key, min, max); }
        inline PropertySpec u16 (const char* key, juce::int64 min, juce::int64 max) { return number<unsigned short> (key, min, max); }
        inline PropertySpec i16 (const char* key)                                  { return number<short> (key, -32768, 32767); }
        inline PropertySpec colour (const char* key)                               { return number<unsigned int> (key, 0, 4294967295ll); }

        /** A u64 whose range ends at the largest 32-bit value, as unique ids do. */
        inline PropertySpec id32 (const char* key)                                 { return number<unsigned long long> (key, 0, 4294967295ll); }

        /** A u64 over its whole range. */
        inline PropertySpec u64 (const char* key)                                  { return number<unsigned long long> (key, 0, -1); }

        inline PropertySpec flag (const char* key, const char* name = nullptr)     { return number<bool> (key, 0, 1, name); }
        inline PropertySpec text (const char* key)                                 { return { &buildText, key, 0, 0, nullptr }; }

        template <typename Enum>
        PropertySpec choice (const char* key, juce::int64 min, juce::int64 max, const char* name = nullptr)
        {
            return number<Enum> (key, min, max, name);
        }

        constexpr auto required = ValidatorForm::requiredChildren;
        constexpr auto single   = ValidatorForm::singleChild;
        constexpr auto allowed  = ValidatorForm::allowedChildren;
    }

    /** The same record rows, with the rows named in `replacements` swapped for those. */
    std::vector<RecordSpec> withReplacements (std::vector<RecordSpec> records, const std::vector<RecordSpec>& replacements);

    /** The rows of `records` whose names are listed, in the order of `names`. */
    std::vector<RecordSpec> selectRecords (const std::vector<RecordSpec>& records, const std::vector<juce::Identifier>& names);

    /** The dispatch order with `inserted` placed right after `after`. */
    std::vector<juce::Identifier> insertAfter (std::vector<juce::Identifier> order, const juce::Identifier& after,
                                               const std::vector<juce::Identifier>& inserted);
}
