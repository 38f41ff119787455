/*
 * Turns a SchemaDefinition into a SchemaVersion that owns its record declarations and property
 * descriptors. It then builds a dispatch table of declaration pointers in the definition's order,
 * borrowing any type it does not declare from the previous version. Borrowed entries are plain
 * pointers, so the previous version must outlive this one. validateByType looks up a tree's type
 * in that table and hands the tree to the matching declaration. The free helpers build the row
 * lists and orders the schema files pass in, and they throw std::logic_error on any missing name.
 */
#include "SchemaVersion.h"
#include "RecordSpec.h"

#include <algorithm>
#include <stdexcept>

namespace data_structure
{
    // Takes a ready-made table without owning any of it. A null entry throws
    // std::invalid_argument; an empty table is accepted and then matches no type.
    SchemaVersion::SchemaVersion (int version, std::vector<const RecordDeclaration*> dispatchTable)
        : dataVersion (version), table (std::move (dispatchTable))
    {
        for (auto* declaration : table)
            if (declaration == nullptr)
                throw std::invalid_argument ("the dispatch table of data version " + std::to_string (version)
                                             + " holds a null declaration");
    }

    SchemaVersion::SchemaVersion (const SchemaDefinition& definition, const SchemaVersion* previousVersion)
        : dataVersion (definition.dataVersion)
    {
        const auto where = [this] (const juce::Identifier& type)
        {
            return "data version " + std::to_string (dataVersion) + ", record " + type.toString().toStdString();
        };

        // Each descriptor's unique_ptr is kept in ownedDescriptors and only the raw pointer goes
        // to the declaration. The pointee does not move when the vector grows, so those pointers
        // stay valid for this object's lifetime.
        auto buildAll = [this] (const std::vector<PropertySpec>& specs)
        {
            std::vector<const PropertyHolderBase*> descriptors;

            for (auto& s : specs)
            {
                ownedDescriptors.push_back (s.build (s));
                descriptors.push_back (ownedDescriptors.back().get());
            }

            return descriptors;
        };

        for (auto& record : definition.records)
        {
            if (findOwnDeclaration (record.name) != nullptr)
                throw std::logic_error (where (record.name) + ": declared twice");

            // Each declaration gets a reference to this version. buildAll runs separately for the
            // listed and the unlisted properties.
            ownedDeclarations.push_back (std::make_unique<RecordDeclaration> (record.name, *this, record.form,
                                                                              buildAll (record.properties),
                                                                              record.childTypes,
                                                                              buildAll (record.unlistedProperties)));
        }

        for (auto& type : definition.dispatchOrder)
        {
            const RecordDeclaration* declaration = findOwnDeclaration (type);

            // findDeclaration searches the previous version's whole table, so a type that version
            // borrowed in turn is also found.
            if (declaration == nullptr && previousVersion != nullptr)
                declaration = previousVersion->findDeclaration (type);

            if (declaration == nullptr)
                throw std::logic_error (where (type) + ": neither declared nor known to the previous version");

            // Only the table built so far is searched, so the second listing of a type throws.
            if (findDeclaration (type) != nullptr)
                throw std::logic_error (where (type) + ": listed twice in the dispatch order");

            table.push_back (declaration);
        }

        // Compared by pointer: each owned declaration must have been placed in the table by the
        // loop above.
        for (auto& declaration : ownedDeclarations)
            if (std::find (table.begin(), table.end(), declaration.get()) == table.end())
                throw std::logic_error (where (declaration->name) + ": declared but missing from the dispatch order");
    }

    SchemaVersion::~SchemaVersion() = default;

    // Linear search in which the first entry with the name wins.
    const RecordDeclaration* SchemaVersion::findDeclaration (const juce::Identifier& type) const
    {
        for (auto* declaration : table)
            if (declaration->name == type)
                return declaration;

        return nullptr;
    }

    const RecordDeclaration* SchemaVersion::findOwnDeclaration (const juce::Identifier& type) const
    {
        for (auto& declaration : ownedDeclarations)
            if (declaration->name == type)
                return declaration.get();

        return nullptr;
    }

    // An invalid tree and a type absent from the table both give false.
    bool SchemaVersion::validateByType (const juce::ValueTree& tree) const
    {
        if (! tree.isValid())
            return false;

        if (auto* declaration = findDeclaration (tree.getType()))
            return declaration->isValid (tree);

        return false;
    }

    //==============================================================================
    std::vector<RecordSpec> withReplacements (std::vector<RecordSpec> records, const std::vector<RecordSpec>& replacements)
    {
        // Each replacement overwrites the matching row in place, so the row order is kept. If
        // replacements repeats a name, the later row wins.
        for (auto& replacement : replacements)
        {
            auto it = std::find_if (records.begin(), records.end(),
                                    [&] (const RecordSpec& r) { return r.name == replacement.name; });

            if (it == records.end())
                throw std::logic_error ("no record " + replacement.name.toString().toStdString() + " to replace");

            *it = replacement;
        }

        return records;
    }

    // A name listed twice yields that row twice, which the SchemaVersion constructor then rejects
    // as declared twice.
    std::vector<RecordSpec> selectRecords (const std::vector<RecordSpec>& records, const std::vector<juce::Identifier>& names)
    {
        std::vector<RecordSpec> selected;

        for (auto& name : names)
        {
            auto it = std::find_if (records.begin(), records.end(), [&] (const RecordSpec& r) { return r.name == name; });

            if (it == records.end())
                throw std::logic_error ("no record " + name.toString().toStdString() + " to take over");

            selected.push_back (*it);
        }

        return selected;
    }

    std::vector<juce::Identifier> insertAfter (std::vector<juce::Identifier> order, const juce::Identifier& after,
                                               const std::vector<juce::Identifier>& inserted)
    {
        // Only the first occurrence of after counts. For the order [A, B, C] with after B and
        // inserted [X, Y], the result is [A, B, X, Y, C]. An empty inserted list leaves the order
        // unchanged.
        auto it = std::find (order.begin(), order.end(), after);

        if (it == order.end())
            throw std::logic_error ("no type " + after.toString().toStdString() + " in the dispatch order");

        order.insert (std::next (it), inserted.begin(), inserted.end());
        return order;
    }
}
