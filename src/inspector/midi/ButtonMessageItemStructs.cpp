/*
 * Connects two groups of MIDI rows to a button's records. A disabled key that reads 0 means its
 * side or bank is on. The control-change group binds six rows to the ON (A) and OFF (B) keys, and
 * callbacks on the rows' writes keep the controllers together: a side switched on gets a number,
 * and OFF follows ON's controller. The preset group binds no row at all. applyPreset writes a
 * whole set of program-change keys from the chosen preset and target, and updatePresetRows reads
 * the record back to pick the preset and target shown.
 */
#include "ButtonMessageItemStructs.h"

#include "model/RecordInterfaces.h"

namespace
{
    using namespace data_structure;
    constexpr auto topLevel = ItemComponent::topLevel;

    const PropertyHolderBase& controlChangeKey (const juce::String& name)
    {
        return v4::ButtonControlChangeAttributesInterface::property (name);
    }

    const PropertyHolderBase& programChangeKey (const juce::String& name)
    {
        return v4::ButtonProgramChangeAttributesInterface::property (name);
    }

    int read (const juce::ValueTree& record, const PropertyHolderBase& key)     { return (int) key.get (record); }

    // These are the values applyPreset and updatePresetRows compare the Preset row's choice
    // against. In applyPreset, any value other than 1 or 2 clears the record.
    enum Preset { disabledPreset = 0, layoutChange = 1, projectChange = 2 };
}

//==============================================================================
ButtonControlChangeItemStruct::ButtonControlChangeItemStruct()
    : onEnabledItem (controlChangeKey ("controller_A_disabled")),
      onControllerItem ("Controller ON", &controlChangeKey ("controller_A"), topLevel),
      onValueItem ("Value ON", &controlChangeKey ("value_A"), topLevel),
      offEnabledItem (controlChangeKey ("controller_B_disabled")),
      offControllerItem ("Controller OFF", &controlChangeKey ("controller_B"), topLevel),
      offValueItem ("Value OFF", &controlChangeKey ("value_B"), topLevel)
{
    onItems = { &onEnabledItem, &onControllerItem, &onValueItem };
    offItems = { &offEnabledItem, &offControllerItem, &offValueItem };
    items = { &onEnabledItem, &onControllerItem, &onValueItem, &offEnabledItem, &offControllerItem, &offValueItem };

    // Each handler reads the record it is handed, so it sees the value the row just wrote. Only
    // the two switches and the ON controller drive other keys.
    onEnabledItem.onValueWritten = [this] (juce::ValueTree& attributes, const juce::Identifier&) { onSwitched (attributes); };
    onControllerItem.onValueWritten = [this] (juce::ValueTree& attributes, const juce::Identifier&) { onControllerChosen (attributes); };
    offEnabledItem.onValueWritten = [this] (juce::ValueTree& attributes, const juce::Identifier&) { offSwitched (attributes); };
}

void ButtonControlChangeItemStruct::bindTree (juce::ValueTree attributes, juce::UndoManager* undo)
{
    undoManager = undo;
    bindRows (items, attributes, undo);
}

void ButtonControlChangeItemStruct::updateVisibility (const juce::ValueTree& attributes)
{
    // A side is on while its disabled key reads 0, so controller_A_disabled = 1 hides Controller
    // ON and Value ON.
    const auto onOn = read (attributes, controlChangeKey ("controller_A_disabled")) == 0;
    const auto offOn = read (attributes, controlChangeKey ("controller_B_disabled")) == 0;

    onControllerItem.setShown (onOn);
    onValueItem.setShown (onOn);
    offControllerItem.setShown (offOn);
    offValueItem.setShown (offOn);
}

bool ButtonControlChangeItemStruct::isSwitchKey (const juce::Identifier& key)
{
    return key == controlChangeKey ("controller_A_disabled").getIdentifier()
        || key == controlChangeKey ("controller_B_disabled").getIdentifier();
}

void ButtonControlChangeItemStruct::store (juce::ValueTree& attributes, const char* key, int value)
{
    // No new transaction is begun, so the write falls into the undo step of the edit that set it
    // off. A value of 200 is stored as 127, and -3 as 0.
    controlChangeKey (key).set (attributes, juce::jlimit (0, 127, value), undoManager);
}

void ButtonControlChangeItemStruct::onSwitched (juce::ValueTree& attributes)
{
    // This also runs when ON is switched off, and then it changes nothing.
    if (read (attributes, controlChangeKey ("controller_A_disabled")) == 0 && pickController != nullptr)
        store (attributes, "controller_A", pickController (read (attributes, controlChangeKey ("controller_A"))));
}

void ButtonControlChangeItemStruct::onControllerChosen (juce::ValueTree& attributes)
{
    // Example: with OFF on, setting ON's controller to 20 writes controller_B = 20. With OFF off,
    // controller_B keeps its number.
    if (read (attributes, controlChangeKey ("controller_B_disabled")) == 0)
        store (attributes, "controller_B", read (attributes, controlChangeKey ("controller_A")));
}

void ButtonControlChangeItemStruct::offSwitched (juce::ValueTree& attributes)
{
    if (read (attributes, controlChangeKey ("controller_B_disabled")) != 0)
        return;

    // ON being on comes first: OFF then copies ON's controller. Only with ON off does
    // pickController get OFF's present number.
    if (read (attributes, controlChangeKey ("controller_A_disabled")) == 0)
        store (attributes, "controller_B", read (attributes, controlChangeKey ("controller_A")));
    else if (pickController != nullptr)
        store (attributes, "controller_B", pickController (read (attributes, controlChangeKey ("controller_B"))));
}

//==============================================================================
ButtonPresetItemStruct::ButtonPresetItemStruct()
    : presetItem ("Preset", nullptr, topLevel),
      targetLayoutItem ("Target Layout", nullptr, topLevel),
      targetProjectItem ("Target Project", nullptr, topLevel)
{
    presetItem.setOptions (presetTargetTypeOptions);
    targetLayoutItem.setOptions (targetLayoutOptions);
    targetProjectItem.setOptions (targetProjectOptions);
    items = { &presetItem, &targetLayoutItem, &targetProjectItem };

    // onPresetChosen runs before the writes, so the owner sees the pick while the record still
    // holds the old preset.
    presetItem.setOnChange ([this] (const juce::String&, const int&)
    {
        if (onPresetChosen != nullptr)
            onPresetChosen();

        applyPreset();
    });

    targetLayoutItem.setOnChange ([this] (const juce::String&, const int&) { applyPreset(); });
    targetProjectItem.setOnChange ([this] (const juce::String&, const int&) { applyPreset(); });
}

void ButtonPresetItemStruct::bindTree (juce::ValueTree programChange, juce::UndoManager* undo)
{
    record = programChange;
    undoManager = undo;
}

bool ButtonPresetItemStruct::isSwitchKey (const juce::Identifier& key)
{
    for (auto* name : { "bankInvalid_A", "program_A_disabled", "bankInvalid_B", "program_B_disabled" })
        if (key == programChangeKey (name).getIdentifier())
            return true;

    return false;
}

void ButtonPresetItemStruct::applyPreset()
{
    int preset = 0, target = 0;
    std::string name;

    // Without a chosen preset or a bound record, nothing is written and no undo step is opened.
    if (! presetItem.getSelectedOption (preset, name) || ! record.isValid())
        return;

    if (preset == layoutChange || preset == projectChange)
    {
        // the target is read first: every write below re-shows the rows from the record
        auto& targetItem = preset == layoutChange ? targetLayoutItem : targetProjectItem;

        if (! targetItem.getSelectedOption (target, name))
            return;
    }

    // a preset is one edit of its own, undone at once
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    const auto write = [this] (const char* key, int value) { programChangeKey (key).set (record, value, undoManager); };

    if (preset == layoutChange || preset == projectChange)
    {
        // Example: Target Layout with target 3 turns A fully on and B off, then stores bank 127/1
        // and program 3. Target Project stores bank 127/2 instead. The B numbers keep what they
        // held.
        write ("bankInvalid_A", 0);
        write ("program_A_disabled", 0);
        write ("bankInvalid_B", 1);
        write ("program_B_disabled", 1);
        write ("bankMSB_A", 127);
        write ("bankLSB_A", preset == layoutChange ? 1 : 2);
        write ("program_A", target);
        return;
    }

    // Any other preset, Disabled included, switches off both sides and zeroes every bank and
    // program number.
    for (auto* flag : { "bankInvalid_A", "program_A_disabled", "bankInvalid_B", "program_B_disabled" })
        write (flag, 1);

    for (auto* number : { "bankMSB_A", "bankLSB_A", "program_A", "bankMSB_B", "bankLSB_B", "program_B" })
        write (number, 0);
}

void ButtonPresetItemStruct::updatePresetRows()
{
    const auto program = read (record, programChangeKey ("program_A"));

    // a program no target has leaves the targets as they were
    targetLayoutItem.selectValue (program, juce::dontSendNotification);
    targetProjectItem.selectValue (program, juce::dontSendNotification);

    // Only the A side's keys decide the preset. They need bank MSB 127, bank and program on, the
    // LSB naming the target kind, and a program inside that kind's option list.
    const auto switchesTo = [this, program] (int lsb, const OptionList& targets)
    {
        return read (record, programChangeKey ("bankMSB_A")) == 127
            && read (record, programChangeKey ("bankInvalid_A")) == 0
            && read (record, programChangeKey ("program_A_disabled")) == 0
            && read (record, programChangeKey ("bankLSB_A")) == lsb
            && program < (int) targets.size();
    };

    auto preset = disabledPreset;

    // Example: MSB 127, LSB 2 and program 5 with a project list of 8 targets reads as
    // projectChange, while program 9 reads as disabledPreset. Layout is checked first.
    if (switchesTo (1, targetLayoutOptions))
        preset = layoutChange;
    else if (switchesTo (2, targetProjectOptions))
        preset = projectChange;

    // Only the target row of the preset shown stays visible, so Disabled hides both.
    presetItem.selectValue (preset, juce::dontSendNotification);
    targetLayoutItem.setShown (preset == layoutChange);
    targetProjectItem.setShown (preset == projectChange);
}
