/*
 * Builds the project settings' descriptors, declaration and 24-byte packed form once, on first
 * use, and serves them through the static functions of ProjectSettingsInterface. SettingsRecord
 * owns the descriptors, and the declaration and codec refer to them, so the record lives as a
 * function-local static for the rest of the run. Reading and writing packed bytes both pass
 * through the one codec. The default tree is built from the declaration's property list alone.
 */
#include "ProjectSettings.h"

#include "model/DataVersions.h"
#include "model/RecordCodec.h"
#include "model/RecordEnums.h"
#include "model/RecordSpec.h"

#include <memory>

namespace data_structure::v4
{
    namespace
    {
        /** The settings' descriptors, declaration and packed form, built together on first use. */
        struct SettingsRecord
        {
            SettingsRecord()
            {
                using namespace schema_rows;

                const std::vector<PropertySpec> properties {
                    choice<Project::eClockSource> ("tempoSource", 0, 3), u16 ("tempo", 20, 300),
                    flag ("metronomeEnabled"), flag ("footswitchAEnabled"), flag ("footswitchBEnabled"),
                    flag ("usbCompositeMPE"), u8 ("numSplitterCV", 0, 12)
                };

                std::vector<const PropertyHolderBase*> list;
                for (auto& p : properties)
                {
                    // Each descriptor sits behind its own unique_ptr, so the raw pointers
                    // collected in list stay valid while descriptors grows.
                    descriptors.push_back (p.build (p));
                    list.push_back (descriptors.back().get());
                }

                declaration = std::make_unique<RecordDeclaration> (ids::ProjectSettings, schemaOfVersion (4),
                                                                   ValidatorForm::requiredChildren, list,
                                                                   std::vector<juce::Identifier>());

                using namespace field;
                // The offsets follow the header's layout: tempo is a 16-bit word at bytes 2-3, and
                // the four flags take bits 0-3 of byte 4. The splitter count takes bits 4-7 of the
                // same byte, so its declared range of 0 to 12 fits in four bits (at most 15).
                codec = std::make_unique<RecordCodec> (RecordCodecSpec { ids::ProjectSettings, 24,
                    { byte ("tempoSource", 0), word16 ("tempo", 2), flag ("metronomeEnabled", 4, 0),
                      flag ("footswitchAEnabled", 4, 1), flag ("footswitchBEnabled", 4, 2), flag ("usbCompositeMPE", 4, 3),
                      bits ("numSplitterCV", 4, 4, 4) } }, *declaration);
            }

            std::vector<std::unique_ptr<PropertyHolderBase>> descriptors;
            std::unique_ptr<RecordDeclaration> declaration;
            std::unique_ptr<RecordCodec> codec;
        };

        const SettingsRecord& settingsRecord()
        {
            // A function-local static is built on the first call, and C++11 guarantees that this
            // happens once even when threads race. Every accessor below shares this one record.
            static const SettingsRecord record;
            return record;
        }
    }

    const RecordDeclaration& ProjectSettingsInterface::declaration()
    {
        return *settingsRecord().declaration;
    }

    const PropertyHolderBase& ProjectSettingsInterface::property (const juce::Identifier& key)
    {
        if (auto* p = declaration().findProperty (key))
            return *p;

        // The key's text is put into the message, so a missing key can be seen in the exception.
        throw std::out_of_range ("the project settings have no property " + key.toString().toStdString());
    }

    juce::ValueTree ProjectSettingsInterface::createValueTree (ConstPackedBytes settings)
    {
        return settingsRecord().codec->read (settings);
    }

    void ProjectSettingsInterface::createDataStruct (const juce::ValueTree& settings, PackedBytes packed)
    {
        settingsRecord().codec->write (settings, packed);
    }

    juce::ValueTree ProjectSettingsInterface::createDefaultValueTree()
    {
        juce::ValueTree settings (ids::ProjectSettings);

        // Every property is first set to zero so that the tree carries every key. Then tempo and
        // usbCompositeMPE are raised; 120 lies inside tempo's declared range of 20 to 300.
        for (auto* p : declaration().properties)
            p->set (settings, 0, nullptr);

        property ("tempo").set (settings, 120, nullptr);
        property ("usbCompositeMPE").set (settings, 1, nullptr);
        return settings;
    }
}
