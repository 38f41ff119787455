#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <string>
#include <type_traits>

/**
    Describes one property of one record: its key, its valid range and the name
    the inspector shows for it.

    Trees carry no types of their own, so every numeric value of the data model
    is read, tested and written through one of these. Values always travel as
    64-bit integers; each descriptor narrows them to its own type and clamps
    them into its range before anything reaches a tree.

    Descriptors are immutable static objects. Copies behave like the original.
*/
class PropertyHolderBase
{
public:
    explicit PropertyHolderBase (const std::string& key)
        : identifier (key.empty() ? juce::Identifier() : juce::Identifier (key.c_str()))
    {
    }

    PropertyHolderBase (const PropertyHolderBase&) = default;
    PropertyHolderBase& operator= (const PropertyHolderBase&) = default;
    virtual ~PropertyHolderBase() = default;

    /** The name shown to the user. */
    virtual std::string getName() const = 0;

    /** True when the tree has the property and its value lies within the range. */
    virtual bool isValid (const juce::ValueTree& tree) const = 0;

    /** The property's key in the tree. */
    virtual const juce::Identifier& getIdentifier() const = 0;

    /** Reads the property, narrowed to the descriptor's type; a missing one reads 0. */
    virtual juce::int64 get (const juce::ValueTree& tree) const = 0;

    /** Narrows and clamps the value, then stores it through the undo manager (may be null). */
    virtual void set (juce::ValueTree& tree, const juce::int64& value, juce::UndoManager* undoManager) const = 0;

    virtual juce::int64 getMax() const = 0;
    virtual juce::int64 getMin() const = 0;

protected:
    /** Whatever the tree holds (a number, or text from an XML file), as a 64-bit integer. */
    juce::int64 readRaw (const juce::ValueTree& tree) const
    {
        return static_cast<juce::int64> (tree.getProperty (identifier));
    }

    juce::Identifier identifier;
};

namespace property_detail
{
    /** The type a descriptor's values are held in: enums use their underlying type. */
    template <typename T, bool isEnum = std::is_enum_v<T>>
    struct Storage { using type = T; };

    template <typename T>
    struct Storage<T, true> { using type = std::underlying_type_t<T>; };
}

/**
    A numeric descriptor. T is one of the integer types of the record format,
    bool, or an enum whose underlying type is one of those.
*/
template <typename T>
class PropertyHolder final : public PropertyHolderBase
{
public:
    using StorageType = typename property_detail::Storage<T>::type;

    static_assert (std::is_integral_v<StorageType>, "descriptors hold integers, bools and enums only");
    static_assert (sizeof (StorageType) <= 8, "values travel as 64-bit integers");

    PropertyHolder (const std::string& key, const T& minimum, const T& maximum, const std::string& displayName)
        : PropertyHolderBase (key), min (minimum), max (maximum), name (displayName)
    {
    }

    std::string getName() const override                   { return name; }
    const juce::Identifier& getIdentifier() const override  { return identifier; }
    juce::int64 getMax() const override                     { return widen (storage (max)); }
    juce::int64 getMin() const override                     { return widen (storage (min)); }

    bool isValid (const juce::ValueTree& tree) const override
    {
        if (! tree.hasProperty (identifier))
            return false;

        const auto value = narrow (readRaw (tree));
        return storage (min) <= value && value <= storage (max);
    }

    juce::int64 get (const juce::ValueTree& tree) const override
    {
        return widen (narrow (readRaw (tree)));
    }

    void set (juce::ValueTree& tree, const juce::int64& value, juce::UndoManager* undoManager) const override
    {
        auto clamped = narrow (value);

        if (clamped > storage (max))
            clamped = storage (max);
        else if (clamped < storage (min))
            clamped = storage (min);

        tree.setProperty (identifier, juce::var (widen (clamped)), undoManager);
    }

    /** Keeps as many low bits as the type is wide (bool: any non-zero value is true). */
    static StorageType narrow (juce::int64 value) noexcept
    {
        if constexpr (std::is_same_v<StorageType, bool>)
            return value != 0;
        else
            return static_cast<StorageType> (static_cast<std::uint64_t> (value));
    }

    /** Back to 64 bits: zero extension for unsigned types, sign extension for signed ones. */
    static juce::int64 widen (StorageType value) noexcept
    {
        if constexpr (std::is_same_v<StorageType, bool>)
            return value ? 1 : 0;
        else if constexpr (std::is_signed_v<StorageType>)
            return static_cast<juce::int64> (value);
        else
            return static_cast<juce::int64> (static_cast<std::uint64_t> (value));
    }

private:
    static StorageType storage (const T& value) noexcept { return static_cast<StorageType> (value); }

    T min;
    T max;
    std::string name;
};

/**
    A text descriptor: it only knows whether the text is there. Text is written
    by the caller directly under getIdentifier(); set() leaves the tree alone.
*/
class PropertyHolderString final : public PropertyHolderBase
{
public:
    PropertyHolderString (const std::string& key, const std::string& displayName)
        : PropertyHolderBase (key), name (displayName)
    {
    }

    std::string getName() const override                            { return name; }
    bool isValid (const juce::ValueTree& tree) const override       { return tree.hasProperty (identifier); }
    const juce::Identifier& getIdentifier() const override          { return identifier; }
    juce::int64 get (const juce::ValueTree&) const override         { return 0; }
    void set (juce::ValueTree&, const juce::int64&, juce::UndoManager*) const override {}
    juce::int64 getMax() const override                             { return 0; }
    juce::int64 getMin() const override                             { return 0; }

private:
    std::string name;
};
