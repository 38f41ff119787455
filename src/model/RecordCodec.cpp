/*
 * Converts records between juce::ValueTree and packed bytes by walking each record's compiled
 * table: fields go through their descriptors, children and union alternatives recurse into their
 * own codecs. A RecordCodec is built from a spec and its declaration, but its child and
 * alternative codecs stay null until resolve() links them. CodecTable builds every codec of one
 * data version, then resolves them, and links references to older versions through codecOf. Each
 * version's table is built once, on first request, and codecOf and hasCodec are the entry points.
 */
#include "RecordCodec.h"
#include "DataVersions.h"
#include "RecordCodecTables.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace data_structure
{
    namespace
    {
        std::uint64_t maskOf (int bits) noexcept
        {
            // Shifting a 64-bit value by 64 is undefined, so wide fields return all ones directly;
            // width 7 gives 0x7F.
            return bits >= 64 ? ~std::uint64_t() : ((std::uint64_t (1) << bits) - 1);
        }

        juce::int64 extract (const FieldSpec& f, ConstPackedBytes bytes)
        {
            switch (f.kind)
            {
                case FieldKind::bits:
                    // Byte 0xB4 with shift 2 and width 3: 0xB4 >> 2 is 0x2D, and 0x2D & 7 is 5.
                    return (bytes[f.offset] >> f.shift) & maskOf (f.width);

                case FieldKind::signedByte:
                    // The cast sign-extends, so byte 0xFE reads as -2.
                    return static_cast<std::int8_t> (bytes[f.offset]);

                case FieldKind::colour:
                    // Red is the most significant byte: bytes 0x12 0x34 0x56 read as 0x123456.
                    return (juce::int64 (bytes[f.offset]) << 16) | (juce::int64 (bytes[f.offset + 1]) << 8) | bytes[f.offset + 2];

                case FieldKind::littleEndian:
                {
                    std::uint64_t value = 0;
                    // Walks from the last byte down, so the last byte ends up most significant:
                    // bytes 0x34 0x12 with width 2 read as 0x1234.
                    for (int i = f.width; --i >= 0;)
                        value = (value << 8) | bytes[f.offset + (std::size_t) i];
                    return static_cast<juce::int64> (value);
                }
            }

            return 0;
        }

        void store (const FieldSpec& f, juce::int64 value, PackedBytes bytes)
        {
            // Going unsigned keeps the shifts defined; a negative value becomes huge here, so a
            // bit field receives its largest value.
            const auto v = static_cast<std::uint64_t> (value);

            switch (f.kind)
            {
                case FieldKind::bits:
                {
                    // A value the field cannot hold is stored as the field's largest
                    // value rather than its low bits: an intensity of 200 in seven
                    // bits stays the strongest there is instead of turning into 72.
                    const auto largest = maskOf (f.width);
                    // Shift 2 and width 3 give largest 7 and mask 0x1C.
                    const auto mask = static_cast<std::uint8_t> (largest << f.shift);
                    auto& byte = bytes[f.offset];
                    // Only the masked bits change; the rest of the byte keeps what the caller left
                    // in it.
                    byte = static_cast<std::uint8_t> ((byte & ~mask) | ((std::min (v, largest) << f.shift) & mask));
                    break;
                }

                case FieldKind::signedByte:
                    // Only the low 8 bits are kept: -2 is stored as 0xFE.
                    bytes[f.offset] = static_cast<std::uint8_t> (v);
                    break;

                case FieldKind::colour:
                    bytes[f.offset]     = static_cast<std::uint8_t> (v >> 16);
                    bytes[f.offset + 1] = static_cast<std::uint8_t> (v >> 8);
                    bytes[f.offset + 2] = static_cast<std::uint8_t> (v);
                    break;

                case FieldKind::littleEndian:
                    // Least significant byte first, the mirror of extract().
                    for (int i = 0; i < f.width; ++i)
                        bytes[f.offset + (std::size_t) i] = static_cast<std::uint8_t> (v >> (8 * i));
                    break;
            }
        }

        std::size_t endOf (const FieldSpec& f)
        {
            // Bit fields and signed bytes lie within one byte; colours and little-endian words
            // span `width` bytes.
            return f.offset + (f.kind == FieldKind::bits || f.kind == FieldKind::signedByte ? 1 : (std::size_t) f.width);
        }
    }

    RecordCodec::RecordCodec (const RecordCodecSpec& s, const RecordDeclaration& d)
        : table (s), declaration (d)
    {
        const auto where = "codec of " + table.name.toString().toStdString();

        auto descriptorFor = [&] (const char* key)
        {
            auto* descriptor = declaration.findProperty (key);
            if (descriptor == nullptr)
                throw std::logic_error (where + ": the record has no property " + key);
            return descriptor;
        };

        for (auto& f : table.fields)
        {
            // Rejecting bad tables here means a field reaching past its record fails once, at
            // construction, rather than on some later read.
            if (endOf (f) > table.size || (f.kind == FieldKind::bits && f.shift + f.width > 8))
                throw std::logic_error (where + ": field " + f.key + " lies outside the record");

            // descriptorFor throws for an undeclared key, so read and write never meet a null
            // descriptor.
            fields.push_back ({ f, descriptorFor (f.key) });
        }

        // Child codecs stay null here; resolve() fills them once every codec of the version
        // exists.
        for (auto& c : table.children)
            children.push_back ({ c });

        if (table.unionSpec)
        {
            for (auto& a : table.unionSpec->alternatives)
                alternatives.push_back ({ a });

            const auto& u = *table.unionSpec;

            // Without a code key codeDescriptor stays null, and readUnion then stores the code
            // nowhere.
            if (u.codeKey != nullptr)
                codeDescriptor = descriptorFor (u.codeKey);

            if (u.decider == UnionSpec::Decider::codeProperty && codeDescriptor == nullptr)
                throw std::logic_error (where + ": a union chosen by its code property needs a code key");

            // The code must lie in one byte: shift 2 allows a width of at most 6.
            if (u.codeOffset >= table.size || u.codeShift < 0 || u.codeWidth < 1 || u.codeShift + u.codeWidth > 8)
                throw std::logic_error (where + ": the union's code lies outside the record");
        }
    }

    void RecordCodec::resolve (const std::function<const RecordCodec& (int, const juce::Identifier&)>& lookUp)
    {
        const auto check = [this] (const RecordCodec& codec, std::size_t offset, std::size_t span)
        {
            if (offset + span > table.size)
                throw std::logic_error ("codec of " + table.name.toString().toStdString() + ": child "
                                        + codec.getRecordName().toString().toStdString() + " lies outside the record");
        };

        for (auto& c : children)
        {
            c.codec = &lookUp (c.table.codecVersion, c.table.type);
            // Repeat 0 still means one child. Repeat 4, stride 10 and a 6-byte child need (4 - 1)
            // * 10 + 6 = 36 bytes from the offset.
            const auto count = (std::size_t) std::max (1, c.table.repeat);
            check (*c.codec, c.table.offset, (count - 1) * c.table.stride + c.codec->size());
        }

        for (auto& a : alternatives)
        {
            a.codec = &lookUp (a.table.codecVersion, a.table.childType);
            // Every alternative fills the same block, so each must fit there on its own.
            check (*a.codec, table.unionSpec->blockOffset, a.codec->size());
        }
    }

    const PropertyHolderBase& RecordCodec::descriptor (const char* key) const
    {
        if (auto* d = declaration.findProperty (key))
            return *d;

        throw std::logic_error ("codec of " + table.name.toString().toStdString() + ": the record has no property " + key);
    }

    juce::ValueTree RecordCodec::read (ConstPackedBytes packed) const
    {
        return readUnder (nullptr, packed);
    }

    /**
        Reads the record as the last child of `parent` (when there is one). It
        joins its parent before its own children are read: a tree joining a
        parent tells every node in it, so built from the top each node is told
        once, not once for every record above it.
    */
    juce::ValueTree RecordCodec::readUnder (juce::ValueTree* parent, ConstPackedBytes packed) const
    {
        // Throws std::out_of_range when fewer bytes are given, and keeps children inside this
        // record's bytes.
        const auto bytes = packed.sub (0, table.size);

        // A custom codec replaces fields, children and union entirely.
        if (table.custom != nullptr)
        {
            auto tree = table.custom->read (*this, bytes);

            if (parent != nullptr)
                parent->appendChild (tree, nullptr);

            return tree;
        }

        juce::ValueTree tree (declaration.name);

        // set() narrows and clamps, so a stored value outside the descriptor's range reads as the
        // nearest bound.
        for (auto& f : fields)
            f.descriptor->set (tree, extract (f.table, bytes), nullptr);

        if (parent != nullptr)
            parent->appendChild (tree, nullptr);

        if (table.unionSpec)
            readUnion (tree, bytes);

        for (auto& c : children)
        {
            if (c.table.repeat == 0)
            {
                c.codec->readUnder (&tree, bytes.sub (c.table.offset, c.codec->size()));
                continue;
            }

            for (int i = 0; i < c.table.repeat; ++i)
                c.codec->readUnder (&tree, bytes.sub (c.table.offset + (std::size_t) i * c.table.stride, c.codec->size()));
        }

        return tree;
    }

    void RecordCodec::write (const juce::ValueTree& tree, PackedBytes packed) const
    {
        const auto bytes = packed.sub (0, table.size);

        if (table.custom != nullptr)
            return table.custom->write (*this, tree, bytes);

        // get() reads 0 for a missing property, so an absent value is written as 0.
        for (auto& f : fields)
            store (f.table, f.descriptor->get (tree), bytes);

        for (auto& c : children)
        {
            if (c.table.repeat == 0)
            {
                // An absent child arrives as an invalid tree, whose properties read 0.
                c.codec->write (tree.getChildWithName (c.table.type), bytes.sub (c.table.offset, c.codec->size()));
                continue;
            }

            // Runs of records are taken by position; missing ones are written from empty trees.
            for (int i = 0; i < c.table.repeat; ++i)
                c.codec->write (tree.getChild (i), bytes.sub (c.table.offset + (std::size_t) i * c.table.stride, c.codec->size()));
        }

        // The union comes last, after the fields, so a codeInRecord union finds the code that
        // those fields have just written.
        if (table.unionSpec)
            writeUnion (tree, bytes);
    }

    void RecordCodec::writeWhole (const juce::ValueTree& tree, PackedBytes packed) const
    {
        const auto bytes = packed.sub (0, table.size);

        // Codecs that already change the bytes only on success write straight into the caller's
        // bytes.
        if (table.custom != nullptr && table.custom->writesWholeOrNothing())
            return table.custom->write (*this, tree, bytes);

        // Most records fit on the stack; whole images take the heap.
        std::array<std::uint8_t, 512> small;
        std::vector<std::uint8_t> large;
        auto* scratch = small.data();

        if (bytes.size() > small.size())
        {
            large.resize (bytes.size());
            scratch = large.data();
        }

        // Scratch starts as a copy, so bits that write() leaves alone keep the caller's values; if
        // write() throws, the copy back never happens.
        std::copy (bytes.data(), bytes.data() + bytes.size(), scratch);
        write (tree, { scratch, bytes.size() });
        std::copy (scratch, scratch + bytes.size(), bytes.data());
    }

    const RecordCodec::Alternative* RecordCodec::alternativeForCode (int code) const
    {
        // The first alternative with that code wins; null when none has it.
        for (auto& a : alternatives)
            if (a.table.code == code)
                return &a;

        return nullptr;
    }

    // Among alternatives of the child's type, the preferred code wins, else the first listed; null
    // when the type matches none, an invalid child included.
    const RecordCodec::Alternative* RecordCodec::alternativeForChild (const juce::ValueTree& child, int preferredCode) const
    {
        const Alternative* first = nullptr;

        for (auto& a : alternatives)
        {
            if (! child.hasType (a.table.childType))
                continue;

            if (a.table.code == preferredCode)
                return &a;

            if (first == nullptr)
                first = &a;
        }

        return first;
    }

    int RecordCodec::readCode (ConstPackedBytes bytes) const
    {
        const auto& u = *table.unionSpec;
        // Shift 4 and width 4 on byte 0xA3 give 0xA, code 10.
        return static_cast<int> ((bytes[u.codeOffset] >> u.codeShift) & maskOf (u.codeWidth));
    }

    void RecordCodec::storeCode (int code, PackedBytes bytes) const
    {
        const auto& u = *table.unionSpec;
        // Reuses the bit-field store, so a code too wide for its bits is stored as their largest
        // value; the empty key is never looked up.
        store ({ "", u.codeOffset, FieldKind::bits, u.codeShift, u.codeWidth }, code, bytes);
    }

    void RecordCodec::readUnion (juce::ValueTree& tree, ConstPackedBytes bytes) const
    {
        const auto& u = *table.unionSpec;
        const int code = readCode (bytes);

        // The property gets the clamped code, but the alternative is still chosen from the raw
        // one.
        if (codeDescriptor != nullptr)
            codeDescriptor->set (tree, code, nullptr);

        // The stored code chooses the record, not the clamped property.
        if (auto* a = alternativeForCode (code))
            a->codec->readUnder (&tree, bytes.sub (u.blockOffset, a->codec->size()));
        else if (u.readFallbackType.isValid())
            tree.appendChild (juce::ValueTree (u.readFallbackType), nullptr);
    }

    void RecordCodec::writeUnion (const juce::ValueTree& tree, PackedBytes bytes) const
    {
        const auto& u = *table.unionSpec;

        // The code is stored before the block, both through this record's bytes.
        auto writeChild = [&] (const Alternative& a, const juce::ValueTree& child)
        {
            storeCode (a.table.code, bytes);
            a.codec->write (child, bytes.sub (u.blockOffset, a.codec->size()));
        };

        if (u.decider != UnionSpec::Decider::firstChild)
        {
            int code = 0;

            if (u.decider == UnionSpec::Decider::codeProperty)
            {
                // Masked to the code's bits so the chosen alternative matches the code stored:
                // 0x1F in 4 bits becomes 0xF.
                code = static_cast<int> (static_cast<std::uint64_t> (codeDescriptor->get (tree)) & maskOf (u.codeWidth));
                storeCode (code, bytes);
            }
            else
            {
                // codeInRecord: the code the record's own fields have just stored.
                code = readCode (bytes);
            }

            const auto* named = alternativeForCode (code);

            if (named != nullptr)
                if (auto child = tree.getChildWithName (named->table.childType); child.isValid())
                    return writeChild (*named, child);

            // The code names a record the union does not hold, but it holds another
            // one: write that one under its own code rather than an empty record.
            for (const auto& child : tree)
                if (auto* a = alternativeForChild (child, code))
                    return writeChild (*a, child);

            // No listed child at all: the named record is written from an invalid tree, so its
            // fields become 0; with no named record the block keeps the caller's bytes.
            if (named != nullptr)
                writeChild (*named, {});

            return;
        }

        // With no children this is an invalid tree, which alternativeForChild never matches.
        const auto child = tree.getChild (0);

        // Child 0 decides; the code already in place stays when it names that
        // child's kind, so a record with several codes keeps the one it had.
        if (auto* a = alternativeForChild (child, readCode (bytes)))
            return writeChild (*a, child);

        // The message ends with the code currently in the bytes, in decimal.
        if (u.errorWhenEmpty != nullptr)
            throw std::runtime_error (u.errorWhenEmpty + std::to_string (readCode (bytes)));

        if (u.codeWhenEmpty >= 0)
            storeCode (u.codeWhenEmpty, bytes);

        // Indexing is checked, so a fill reaching past the record throws std::out_of_range.
        for (std::size_t i = 0; i < u.fillWhenEmpty; ++i)
            bytes[u.blockOffset + i] = 0xff;
    }

    //==============================================================================
    namespace
    {
        /** The codecs of one data version, built from its tables once. */
        class CodecTable
        {
        public:
            // Throws std::logic_error when a spec names a record that the version's schema does
            // not declare, or when resolving fails.
            explicit CodecTable (int version)
            {
                const auto& schema = schemaOfVersion (version);

                for (auto& s : codecSpecsOfVersion (version))
                {
                    auto* declaration = schema.findOwnDeclaration (s.name);
                    if (declaration == nullptr)
                        throw std::logic_error ("data version " + std::to_string (version) + " has a codec for "
                                                + s.name.toString().toStdString() + " but does not declare it");

                    codecs.push_back (std::make_unique<RecordCodec> (s, *declaration));
                }

                // Resolving only after every codec exists lets a parent find a child listed after
                // it.
                for (auto& codec : codecs)
                    codec->resolve ([this, version] (int childVersion, const juce::Identifier& name) -> const RecordCodec&
                    {
                        if (childVersion == version)
                        {
                            if (auto* own = find (name))
                                return *own;

                            throw std::logic_error ("data version " + std::to_string (version) + " has no codec for "
                                                    + name.toString().toStdString());
                        }

                        // Allowing only older versions keeps a table under construction from
                        // asking codecOf for itself.
                        if (childVersion > version)
                            throw std::logic_error ("a codec of data version " + std::to_string (version)
                                                    + " cannot use one of a newer version");

                        // May build the older version's table on first use.
                        return codecOf (childVersion, name);
                    });
            }

            const RecordCodec* find (const juce::Identifier& name) const
            {
                for (auto& codec : codecs)
                    if (codec->getRecordName() == name)
                        return codec.get();

                return nullptr;
            }

        private:
            std::vector<std::unique_ptr<RecordCodec>> codecs;
        };

        // Function-local statics build each version's table on first request; a table whose
        // construction throws is tried again on the next call.
        const CodecTable& codecTableOf (int version)
        {
            switch (version)
            {
                case 1: { static const CodecTable t (1); return t; }
                case 2: { static const CodecTable t (2); return t; }
                case 3: { static const CodecTable t (3); return t; }
                case 4: { static const CodecTable t (4); return t; }
                case 5: { static const CodecTable t (5); return t; }
                default: break;
            }

            // Only versions 1 to 5 have tables.
            throw std::out_of_range ("unknown data version " + std::to_string (version));
        }
    }

    const RecordCodec& codecOf (int version, const juce::Identifier& name)
    {
        if (auto* codec = codecTableOf (version).find (name))
            return *codec;

        throw std::logic_error ("data version " + std::to_string (version) + " has no packed form for "
                                + name.toString().toStdString());
    }

    bool hasCodec (int version, const juce::Identifier& name)
    {
        // An unknown version still throws std::out_of_range here rather than returning false.
        return codecTableOf (version).find (name) != nullptr;
    }
}
