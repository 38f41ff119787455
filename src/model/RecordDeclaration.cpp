/*
 * Builds record declarations and validates ValueTrees against them. The constructor rejects a
 * declaration with no name, a null descriptor or a repeated child type, so findProperty,
 * allowsChildType and isValid can rely on none of these occurring. isValid checks the tree's type,
 * then each listed property, then the form's child rule, then every child. It hands each child to
 * the declaring version's validateByType, so nested records are checked recursively by their own
 * declarations.
 */
#include "RecordDeclaration.h"
#include "SchemaVersion.h"

#include <algorithm>
#include <stdexcept>

namespace data_structure
{
    RecordDeclaration::RecordDeclaration (const juce::Identifier& recordName,
                                          const SchemaVersion& declaringVersion,
                                          ValidatorForm validatorForm,
                                          std::vector<const PropertyHolderBase*> propertyList,
                                          std::vector<juce::Identifier> childTypeList,
                                          std::vector<const PropertyHolderBase*> unlistedPropertyList)
        : name (recordName),
          version (declaringVersion),
          form (validatorForm),
          properties (std::move (propertyList)),
          childTypes (std::move (childTypeList)),
          unlistedProperties (std::move (unlistedPropertyList))
    {
        if (name.isNull())
            throw std::invalid_argument ("record declaration without a name");

        // Both lists are checked because findProperty dereferences every entry of both without a
        // null test.
        for (auto* list : { &properties, &unlistedProperties })
            for (auto* property : *list)
                if (property == nullptr)
                    throw std::invalid_argument ("record " + name.toString().toStdString() + " lists a null property descriptor");

        // Compares each entry only with the entries after it, so any type listed twice is caught
        // once.
        for (auto it = childTypes.begin(); it != childTypes.end(); ++it)
            if (std::find (std::next (it), childTypes.end(), *it) != childTypes.end())
                throw std::invalid_argument ("record " + name.toString().toStdString() + " lists the child type "
                                             + it->toString().toStdString() + " twice");
    }

    const PropertyHolderBase* RecordDeclaration::findProperty (const juce::Identifier& key) const
    {
        // Listed properties are searched first, so a key found in both lists yields the listed
        // descriptor.
        for (auto* list : { &properties, &unlistedProperties })
            for (auto* property : *list)
                if (property->getIdentifier() == key)
                    return property;

        return nullptr;
    }

    bool RecordDeclaration::allowsChildType (const juce::Identifier& type) const
    {
        return std::find (childTypes.begin(), childTypes.end(), type) != childTypes.end();
    }

    bool RecordDeclaration::isValid (const juce::ValueTree& tree) const
    {
        if (! tree.isValid() || ! tree.hasType (name))
            return false;

        // Only listed properties are tested; unlistedProperties never make a tree invalid.
        for (auto* property : properties)
            if (! property->isValid (tree))
                return false;

        switch (form)
        {
            case ValidatorForm::requiredChildren:
                for (auto& type : childTypes)
                    if (! tree.getChildWithName (type).isValid())
                        return false;
                break;

            case ValidatorForm::singleChild:
                // Counts children only: the loop below still requires the one child to have a
                // listed type and be valid, so a GridElementAttribute with two children fails
                // here.
                if (tree.getNumChildren() != 1)
                    return false;
                break;

            case ValidatorForm::allowedChildren:
                break;
        }

        // With allowedChildren, a tree with no children passes, because this loop does not run.
        for (const auto& child : tree)
        {
            if (! allowsChildType (child.getType()))
                return false;

            if (! version.validateByType (child))
                return false;
        }

        return true;
    }
}
