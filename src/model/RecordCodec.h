#pragma once

#include "PackedBytes.h"
#include "RecordDeclaration.h"

#include <functional>
#include <memory>
#include <optional>

namespace data_structure
{
    /*
        Every record converts between its tree and its packed bytes through one
        reader and one writer that walk the record's table:

        - fields: where each property lies (byte, bit shift and width, or a
          colour, a signed byte, a little-endian word);
        - children: sub-records at fixed offsets, found by type, or a run of
          records taken by position;
        - a union: a code byte that chooses which one of several records
          fills a block.

        The reader clamps every value through the record's descriptors. The
        writer stores each value in its field (a bit field too narrow for the
        value gets its largest value) and leaves every other bit as the caller
        filled it (0xFF for every image the editor builds).
        Absent properties and children are written as zeros.
    */

    enum class FieldKind
    {
        bits,           ///< an unsigned bit field inside one byte
        signedByte,     ///< a whole byte, sign-extended on reading
        colour,         ///< three bytes red, green, blue; a 24-bit number in the tree
        littleEndian    ///< a little-endian integer of `width` bytes
    };

    struct FieldSpec
    {
        const char* key;
        std::size_t offset;
        FieldKind kind;
        int shift;
        int width;      ///< bits for a bit field, bytes for a little-endian integer
    };

    namespace field
    {
        inline FieldSpec bits (const char* key, std::size_t offset, int shift, int width) { return { key, offset, FieldKind::bits, shift, width }; }
        inline FieldSpec byte (const char* key, std::size_t offset)                      { return bits (key, offset, 0, 8); }
        inline FieldSpec flag (const char* key, std::size_t offset, int bit)             { return bits (key, offset, bit, 1); }
        inline FieldSpec signedByte (const char* key, std::size_t offset)                { return { key, offset, FieldKind::signedByte, 0, 8 }; }
        inline FieldSpec colour (const char* key, std::size_t offset)                    { return { key, offset, FieldKind::colour, 0, 3 }; }
        inline FieldSpec word16 (const char* key, std::size_t offset)                    { return { key, offset, FieldKind::littleEndian, 0, 2 }; }
        inline FieldSpec word64 (const char* key, std::size_t offset)                    { return { key, offset, FieldKind::littleEndian, 0, 8 }; }
    }

    /** A sub-record at a fixed offset, converted by the given version's codec. */
    struct ChildSpec
    {
        juce::Identifier type;
        int codecVersion;
        std::size_t offset;

        /** 0: one child, found by its type. n: n children taken by position, `stride` bytes apart. */
        int repeat = 0;
        std::size_t stride = 0;
    };

    /** One choice of a union: the code that selects it and the record that fills the block. */
    struct UnionAlternative
    {
        int code;
        juce::Identifier childType;
        int codecVersion;
    };

    struct UnionSpec
    {
        enum class Decider
        {
            codeProperty,   ///< the record's code property chooses the child to write
            firstChild,     ///< child 0 chooses, and the code byte follows it
            codeInRecord    ///< the code that the enclosing record has already written chooses
        };

        Decider decider;
        std::size_t codeOffset;
        std::size_t blockOffset;
        std::vector<UnionAlternative> alternatives;

        /** The property that receives the code byte on reading (null: none). */
        const char* codeKey = nullptr;

        /** The empty child read for a code that no alternative has (null: no child). */
        juce::Identifier readFallbackType = {};

        /** With no child to write: the code written (negative: none), and how many block bytes become 0xFF. */
        int codeWhenEmpty = -1;
        std::size_t fillWhenEmpty = 0;

        /** Where the code lies in its byte: the lowest bit and the number of bits (the whole byte by default). */
        int codeShift = 0;
        int codeWidth = 8;

        /**
            firstChild only: when set, a union that holds no listed record cannot be
            written, and writing it throws std::runtime_error with this text followed
            by the code in decimal.
        */
        const char* errorWhenEmpty = nullptr;
    };

    class RecordCodec;

    /**
        The few records whose packed form is more than a table (whole images
        with their counts and slots, version records with their commit text)
        convert through one of these instead.
    */
    struct CustomCodec
    {
        virtual ~CustomCodec() = default;
        virtual juce::ValueTree read (const RecordCodec& record, ConstPackedBytes bytes) const = 0;
        virtual void write (const RecordCodec& record, const juce::ValueTree& tree, PackedBytes bytes) const = 0;

        /** True for a codec whose write already changes the bytes only once all of it succeeded. */
        virtual bool writesWholeOrNothing() const   { return false; }
    };

    /** A record's table, as each data version's record files write them. */
    struct RecordCodecSpec
    {
        juce::Identifier name;
        std::size_t size;
        std::vector<FieldSpec> fields;
        std::vector<ChildSpec> children = {};
        std::optional<UnionSpec> unionSpec = std::nullopt;
        std::shared_ptr<const CustomCodec> custom = nullptr;
    };

    /**
        The compiled table of one record in one data version: the descriptors
        of its fields and the codecs of its children are looked up once.
    */
    class RecordCodec
    {
    public:
        RecordCodec (const RecordCodecSpec& table, const RecordDeclaration& declaration);

        /** Reads a new tree from the first size() bytes; throws std::out_of_range if there are fewer. */
        juce::ValueTree read (ConstPackedBytes packed) const;

        /** Writes the tree into the first size() bytes; throws std::out_of_range if there are fewer. */
        void write (const juce::ValueTree& tree, PackedBytes packed) const;

        /**
            As write(), but the bytes change only when the whole record was written:
            a record that cannot be written (it throws) leaves them as they were.
        */
        void writeWhole (const juce::ValueTree& tree, PackedBytes packed) const;

        std::size_t size() const noexcept                      { return table.size; }
        const juce::Identifier& getRecordName() const noexcept { return table.name; }
        const RecordDeclaration& getDeclaration() const noexcept { return declaration; }

        /** The descriptor of one of the record's keys; throws std::logic_error for a key it lacks. */
        const PropertyHolderBase& descriptor (const char* key) const;

        /** Finds the codecs of children and union alternatives; called once by the codec table. */
        void resolve (const std::function<const RecordCodec& (int, const juce::Identifier&)>& lookUp);

    private:
        struct Field
        {
            FieldSpec table;
            const PropertyHolderBase* descriptor;
        };

        struct Child
        {
            ChildSpec table;
            const RecordCodec* codec = nullptr;
        };

        struct Alternative
        {
            UnionAlternative table;
            const RecordCodec* codec = nullptr;
        };

        juce::ValueTree readUnder (juce::ValueTree* parent, ConstPackedBytes packed) const;
        void readUnion (juce::ValueTree& tree, ConstPackedBytes packed) const;
        void writeUnion (const juce::ValueTree& tree, PackedBytes packed) const;
        int readCode (ConstPackedBytes packed) const;
        void storeCode (int code, PackedBytes packed) const;
        const Alternative* alternativeForCode (int code) const;
        const Alternative* alternativeForChild (const juce::ValueTree& child, int preferredCode) const;

        RecordCodecSpec table;
        const RecordDeclaration& declaration;
        std::vector<Field> fields;
        std::vector<Child> children;
        std::vector<Alternative> alternatives;
        const PropertyHolderBase* codeDescriptor = nullptr;
    };

    /** The codec that a data version declares for a record; throws std::logic_error when there is none. */
    const RecordCodec& codecOf (int dataVersion, const juce::Identifier& recordName);

    /** Whether a data version declares a codec for a record. */
    bool hasCodec (int dataVersion, const juce::Identifier& recordName);
}
