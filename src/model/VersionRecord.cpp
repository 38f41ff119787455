/*
 * Builds packed version records and moves them between their 12-byte form and a tree. The four
 * number fields go through the property descriptors of the version 2 declaration of the tree's
 * type, found by keys that pair up with member pointers. The commit is written and read as a plain
 * property under its own key. A commit with no zero byte goes to a tree and back byte for byte.
 */
#include "VersionRecord.h"
#include "DataVersions.h"

#include <cstring>
#include <stdexcept>

namespace data_structure
{
    v1::Version makeVersion (char prefix, int major, int minor, int patch, const char* commit)
    {
        v1::Version v;
        // strncpy below writes all eight commit bytes: a shorter commit is padded with zero bytes,
        // and a longer one is cut at eight characters with no terminator.
        std::memset (&v, 0xff, sizeof (v));
        v.prefix = static_cast<std::uint8_t> (prefix);
        // Values outside 0 to 255 keep their low eight bits; a value of 128 or more makes the
        // record invalid.
        v.major = static_cast<std::uint8_t> (major);
        v.minor = static_cast<std::uint8_t> (minor);
        v.patch = static_cast<std::uint8_t> (patch);
        std::strncpy (v.commit, commit, sizeof (v.commit));
        return v;
    }

    v1::Version currentDataVersionStamp()  { return makeVersion ('V', 5, 0, 3, "d34d952d"); }
    v1::Version editorVersionStamp()       { return makeVersion ('V', 1, 6, 1, "0f0ba163"); }

    v1::Version unknownVersion()
    {
        v1::Version v;
        // With every number byte 0xFF, Version::isValid returns false for this record.
        std::memset (&v, 0xff, sizeof (v));
        return v;
    }

    namespace version_record
    {
        namespace
        {
            // The two arrays run in parallel: key i names the property stored in numberFields[i],
            // in record order.
            const char* const numberKeys[] = { "prefix", "major", "minor", "patch" };
            std::uint8_t v1::Version::* const numberFields[] = { &v1::Version::prefix, &v1::Version::major,
                                                               &v1::Version::minor, &v1::Version::patch };
            const juce::Identifier commitKey { "commit" };

            /** Version 2 declares both version records, and every later version uses them. */
            const RecordDeclaration& declarationOf (const juce::Identifier& type)
            {
                if (type == v2::ids::VersionVuroData || type == v2::ids::VersionVuroLab)
                    return *schemaOfVersion (2).findOwnDeclaration (type);

                // Any other type stops here with std::invalid_argument, before a tree is made or a
                // record is touched.
                throw std::invalid_argument ("a version record is a VersionVuroData or VersionVuroLab, not "
                                             + type.toString().toStdString());
            }
        }

        juce::ValueTree createValueTree (const juce::Identifier& type, const v1::Version& record)
        {
            const auto& declaration = declarationOf (type);
            juce::ValueTree tree (type);

            // Each number is stored through its declaration's property descriptor, not through a
            // raw setProperty.
            for (int i = 0; i < 4; ++i)
                declaration.findProperty (numberKeys[i])->set (tree, record.*numberFields[i], nullptr);

            juce::String commit;
            for (auto c : record.commit)
            {
                if (c == 0)
                    break;

                // Casting through uint8_t first keeps bytes 0x80 to 0xFF as characters U+0080 to
                // U+00FF instead of negative values.
                commit += juce::String::charToString (static_cast<juce::juce_wchar> (static_cast<std::uint8_t> (c)));
            }

            tree.setProperty (commitKey, commit, nullptr);
            return tree;
        }

        void createDataStruct (const juce::ValueTree& version, v1::Version& record)
        {
            // An invalid tree reads as zeros; its type says nothing, so VersionVuroData serves.
            const auto& declaration = declarationOf (version.isValid() ? version.getType() : v2::ids::VersionVuroData);

            // The cast keeps the low eight bits of whatever the descriptor returns, so 261 becomes
            // 5.
            for (int i = 0; i < 4; ++i)
                record.*numberFields[i] = static_cast<std::uint8_t> (declaration.findProperty (numberKeys[i])->get (version));

            const auto commit = version[commitKey].toString();
            auto text = commit.getCharPointer();

            // Each character keeps its low eight bits, so U+00E9 becomes byte 0xE9; the loop stops
            // after eight characters or at the end of the text, whichever comes first, and a
            // record filled beforehand keeps its remaining commit bytes.
            for (std::size_t i = 0; i < sizeof (record.commit) && ! text.isEmpty(); ++i)
                record.commit[i] = static_cast<char> (static_cast<std::uint8_t> (text.getAndAdvance()));
        }
    }
}
