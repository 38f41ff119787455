#pragma once

#include "RecordDeclaration.h"

#include <memory>

namespace data_structure
{
    struct SchemaDefinition;

    /**
        The schema of one data version: the dispatch table that picks, for a
        tree's type, the declaration this version uses for it. A version reuses
        the declarations of older versions for every record it did not change,
        so its table mixes declarations of several versions.
    */
    class SchemaVersion
    {
    public:
        /**
            A schema over declarations that live elsewhere, in comparison order.
            Only the pointers are kept (and not looked at here).
        */
        SchemaVersion (int dataVersion, std::vector<const RecordDeclaration*> dispatchTable);

        /**
            A schema built from its table definition: it creates and owns the
            descriptors and declarations of the records it declares, and takes
            every other type in its dispatch order from the previous version.
            Throws std::logic_error when the definition does not add up.
        */
        SchemaVersion (const SchemaDefinition& definition, const SchemaVersion* previousVersion);

        ~SchemaVersion();

        SchemaVersion (const SchemaVersion&) = delete;
        SchemaVersion& operator= (const SchemaVersion&) = delete;

        /** Validates a tree of any type this version knows; false for unknown types. */
        bool validateByType (const juce::ValueTree& tree) const;

        /** The declaration this version uses for a type, or nullptr. */
        const RecordDeclaration* findDeclaration (const juce::Identifier& type) const;

        /** The declaration this version itself declares for a type, or nullptr. */
        const RecordDeclaration* findOwnDeclaration (const juce::Identifier& type) const;

        int getDataVersion() const noexcept                                    { return dataVersion; }
        const std::vector<const RecordDeclaration*>& getTable() const noexcept { return table; }

    private:
        const int dataVersion;
        std::vector<std::unique_ptr<PropertyHolderBase>> ownedDescriptors;
        std::vector<std::unique_ptr<RecordDeclaration>> ownedDeclarations;
        std::vector<const RecordDeclaration*> table;
    };
}
