#pragma once

#include "RecordDeclaration.h"

namespace data_structure
{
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
            The table holds the declarations in comparison order. It only keeps
            the pointers: the declarations may live in other source files and be
            built later during static initialisation.
        */
        SchemaVersion (int dataVersion, std::vector<const RecordDeclaration*> dispatchTable);

        SchemaVersion (const SchemaVersion&) = delete;
        SchemaVersion& operator= (const SchemaVersion&) = delete;

        /** Validates a tree of any type this version knows; false for unknown types. */
        bool validateByType (const juce::ValueTree& tree) const;

        /** The declaration this version uses for a type, or nullptr. */
        const RecordDeclaration* findDeclaration (const juce::Identifier& type) const;

        int getDataVersion() const noexcept                                 { return dataVersion; }
        const std::vector<const RecordDeclaration*>& getTable() const noexcept { return table; }

    private:
        const int dataVersion;
        const std::vector<const RecordDeclaration*> table;
    };
}
