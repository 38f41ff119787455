#include "SchemaVersion.h"

#include <stdexcept>

namespace data_structure
{
    SchemaVersion::SchemaVersion (int version, std::vector<const RecordDeclaration*> dispatchTable)
        : dataVersion (version), table (std::move (dispatchTable))
    {
        // Only the pointers may be looked at here: the declarations can belong
        // to source files whose static objects are not built yet.
        for (auto* declaration : table)
            if (declaration == nullptr)
                throw std::invalid_argument ("the dispatch table of data version " + std::to_string (version)
                                             + " holds a null declaration");
    }

    const RecordDeclaration* SchemaVersion::findDeclaration (const juce::Identifier& type) const
    {
        for (auto* declaration : table)
            if (declaration->name == type)
                return declaration;

        return nullptr;
    }

    bool SchemaVersion::validateByType (const juce::ValueTree& tree) const
    {
        if (! tree.isValid())
            return false;

        if (auto* declaration = findDeclaration (tree.getType()))
            return declaration->isValid (tree);

        return false;
    }
}
