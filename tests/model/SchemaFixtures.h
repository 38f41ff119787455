#pragma once

#include "model/RecordInterfaces.h"

#include <initializer_list>

/*
    Builds the smallest tree that a data version's schema accepts for a record
    type: every listed property at its minimum (text empty), one child of each
    required type, the first type for a single-child record, and no children
    where children are only allowed. Children are built by the version that
    declares their parent, as the validator checks them.
*/
namespace schema_fixtures
{
    using namespace data_structure;

    inline juce::ValueTree makeValid (const SchemaVersion& schema, const juce::Identifier& type)
    {
        auto* declaration = schema.findDeclaration (type);
        if (declaration == nullptr)
            return {};

        juce::ValueTree tree (type);

        for (auto* property : declaration->properties)
        {
            if (dynamic_cast<const PropertyHolderString*> (property) != nullptr)
                tree.setProperty (property->getIdentifier(), juce::String(), nullptr);
            else
                property->set (tree, property->getMin(), nullptr);
        }

        const auto& childSchema = declaration->version;

        switch (declaration->form)
        {
            case ValidatorForm::requiredChildren:
                for (auto& child : declaration->childTypes)
                    tree.appendChild (makeValid (childSchema, child), nullptr);
                break;

            case ValidatorForm::singleChild:
                tree.appendChild (makeValid (childSchema, declaration->childTypes.front()), nullptr);
                break;

            case ValidatorForm::allowedChildren:
                break;
        }

        return tree;
    }

    inline juce::ValueTree makeValid (int dataVersion, const juce::Identifier& type)
    {
        return makeValid (schemaOfVersion (dataVersion), type);
    }

    /** The first tree of the given type at or below `tree`, depth first. */
    inline juce::ValueTree findFirst (const juce::ValueTree& tree, const juce::Identifier& type)
    {
        if (tree.hasType (type))
            return tree;

        for (const auto& child : tree)
            if (auto found = findFirst (child, type); found.isValid())
                return found;

        return {};
    }

    /** Follows a path of child types from `tree`, taking the first child of each. */
    inline juce::ValueTree follow (juce::ValueTree tree, std::initializer_list<const char*> path)
    {
        for (auto* type : path)
            tree = tree.getChildWithName (type);

        return tree;
    }

    inline void replaceChild (juce::ValueTree parent, const juce::Identifier& type, const juce::ValueTree& replacement)
    {
        parent.removeChild (parent.getChildWithName (type), nullptr);
        parent.appendChild (replacement, nullptr);
    }
}
