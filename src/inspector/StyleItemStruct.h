#pragma once

#include "ColorSelectorItem.h"
#include "SettingsPanel.h"
#include "SliderRow.h"

/**
    The rows that edit one kind of style properties record: colours and a few
    byte values, each bound to one key of the record. The nine kinds the user
    can edit differ only in their table of rows.
*/
class StyleItemStruct : public ItemStruct
{
public:
    /** One row: its label, the record's key and whether it edits a colour (else a slider). */
    struct RowEntry
    {
        const char* label;
        const char* key;
        bool colour;
    };

    /** The descriptor of a key of a style properties record (all are data version 2 records). */
    static const PropertyHolderBase& propertyOf (const juce::Identifier& record, const char* key);

    /** The properties record these rows edit. */
    const juce::Identifier& getRecordType() const noexcept  { return recordType; }

    void bindTree (juce::ValueTree record, juce::UndoManager* undo) override;

protected:
    StyleItemStruct (const char* recordType, std::initializer_list<RowEntry> rows);

private:
    juce::Identifier recordType;
    juce::OwnedArray<ItemComponent> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StyleItemStruct)
};

struct SolidColorStyleItemStruct final : StyleItemStruct           { SolidColorStyleItemStruct(); };
struct LinearGradientStyleItemStruct final : StyleItemStruct       { LinearGradientStyleItemStruct(); };
struct SequencerGradientStyleItemStruct final : StyleItemStruct    { SequencerGradientStyleItemStruct(); };
struct CircularGradientStyleItemStruct final : StyleItemStruct     { CircularGradientStyleItemStruct(); };
struct RectangularGradientStyleItemStruct final : StyleItemStruct  { RectangularGradientStyleItemStruct(); };
struct EdgeColorStyleItemStruct final : StyleItemStruct            { EdgeColorStyleItemStruct(); };
struct ButtonDualIntensityStyleItemStruct final : StyleItemStruct  { ButtonDualIntensityStyleItemStruct(); };
struct ButtonDualColorStyleItemStruct final : StyleItemStruct      { ButtonDualColorStyleItemStruct(); };
struct ButtonCenterFillStyleItemStruct final : StyleItemStruct     { ButtonCenterFillStyleItemStruct(); };
