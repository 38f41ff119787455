/*
 * Checks the schema validators against a small two-version schema held in namespace-scope
 * constants. A RecordDeclaration joins a type name, the version that declares it, a validator
 * form, its property holders and its listed child types, and a SchemaVersion gathers declaration
 * pointers under a data version number. Helper functions build trees that are passed to single
 * declarations, to a version's type dispatcher and to the real per-version entry points. Each test
 * then expects a pass or a fail.
 */
#include "model/DataVersions.h"

#include <gtest/gtest.h>

using namespace data_structure;

namespace
{
    /*  A small two-version schema in the shape of the real ones.
        Version A: Knob, Tune, Panel (required Knob and Tune), Holder (single child),
                   Rack (allowed Panels).
        Version B: keeps A's Knob and Panel, declares Tune anew with one more
                   property, and adds Bank (allowed Panels and Tunes).            */

    const PropertyHolder<unsigned char> level { "level", 0, 10, "Level" };
    // Depth allows 0 to 5; tune() always sets 2, inside both Tune declarations' range.
    const PropertyHolder<unsigned char> depth { "depth", 0, 5, "Depth" };
    const PropertyHolder<unsigned char> speed { "speed", 0, 3, "Speed" };
    // Slots starts at 1, so rack (0, {}) breaks Rack's own property while its children stay valid.
    const PropertyHolder<unsigned char> slots { "slots", 1, 8, "Slots" };
    // The string holder has no range, so the cases test only whether the label is present.
    const PropertyHolderString          label { "label", "Label" };

    // Each declaration below keeps a reference to its version, and the versions list the
    // declarations' addresses, so both versions must be named before either side is defined.
    extern const SchemaVersion versionA;
    extern const SchemaVersion versionB;

    // Knob and Tune list no child types; with the required-children form the tests expect any
    // child of theirs to fail.
    const RecordDeclaration knobA   { "Knob",   versionA, ValidatorForm::requiredChildren, { &level }, {} };
    const RecordDeclaration tuneA   { "Tune",   versionA, ValidatorForm::requiredChildren, { &depth }, {} };
    const RecordDeclaration panelA  { "Panel",  versionA, ValidatorForm::requiredChildren, { &label }, { "Knob", "Tune" } };
    // Holder accepts exactly one child, of type Knob or Tune.
    const RecordDeclaration holderA { "Holder", versionA, ValidatorForm::singleChild,      {},         { "Knob", "Tune" } };
    const RecordDeclaration rackA   { "Rack",   versionA, ValidatorForm::allowedChildren,  { &slots }, { "Panel" } };

    // B gives Tune its own declaration with speed added, bound to versionB, so a Tune that B
    // checks directly needs both properties.
    const RecordDeclaration tuneB   { "Tune",   versionB, ValidatorForm::requiredChildren, { &depth, &speed }, {} };
    const RecordDeclaration bankB   { "Bank",   versionB, ValidatorForm::allowedChildren,  {},                 { "Panel", "Tune" } };

    // versionB lists the same knobA and panelA objects as versionA, so findDeclaration in B
    // returns A's addresses for those types.
    const SchemaVersion versionA { 1, { &knobA, &tuneA, &panelA, &holderA, &rackA } };
    const SchemaVersion versionB { 2, { &knobA, &tuneB, &panelA, &bankB } };

    // The default level 3 is inside 0 to 10; knob (11) is the first value out of range.
    juce::ValueTree knob (int value = 3)           { return juce::ValueTree ("Knob", { { "level", value } }); }
    juce::ValueTree tune (bool withSpeed = false)
    {
        // Speed is set only on request, so one plain Tune passes A's declaration and fails B's.
        juce::ValueTree t ("Tune", { { "depth", 2 } });
        if (withSpeed)
            t.setProperty ("speed", 1, nullptr);
        return t;
    }
    juce::ValueTree panel (std::initializer_list<juce::ValueTree> children)
    {
        // Each child is appended as a deep copy, so one helper tree such as oldTune can sit in
        // several parents without being moved.
        juce::ValueTree p ("Panel", { { "label", "" } });
        for (auto& c : children)
            p.appendChild (c.createCopy(), nullptr);
        return p;
    }
    juce::ValueTree withChildren (const char* type, std::initializer_list<juce::ValueTree> children)
    {
        juce::ValueTree t (type);
        for (auto& c : children)
            t.appendChild (c.createCopy(), nullptr);
        return t;
    }
    juce::ValueTree rack (int slotCount, std::initializer_list<juce::ValueTree> children)
    {
        // The children are appended before slots is set; the cases never depend on that order.
        auto r = withChildren ("Rack", children);
        r.setProperty ("slots", slotCount, nullptr);
        return r;
    }
}

TEST (SchemaValidation, RecordValidatorForms)
{
    // The declaration is held by reference to the namespace constants, so a failing case names the
    // same object the schema uses.
    struct Case { const char* what; const RecordDeclaration& declaration; juce::ValueTree tree; bool valid; };

    auto extraProperty = knob();
    extraProperty.setProperty ("anythingElse", "whatever", nullptr);

    // Both required children are valid, so removing the label is the only fault this tree has.
    auto panelWithoutLabel = panel ({ knob(), tune() });
    panelWithoutLabel.removeProperty ("label", nullptr);

    // In the worked out-of-range cases, level 70 and 99 exceed Knob's 0 to 10, and slots 0 is
    // below Rack's minimum of 1.
    const Case cases[] = {
        // types and properties
        { "conforming leaf",                  knobA,   knob(),                                    true },
        { "another record's type",            knobA,   tune(),                                    false },
        { "invalid tree",                     knobA,   juce::ValueTree(),                         false },
        { "missing property",                 knobA,   juce::ValueTree ("Knob"),                  false },
        { "value out of range",               knobA,   knob (11),                                 false },
        { "extra property is ignored",        knobA,   extraProperty,                             true },
        { "leaf with a child",                knobA,   withChildren ("Knob", { knob() }).setProperty ("level", 1, nullptr), false },
        { "missing string property",          panelA,  panelWithoutLabel,                         false },

        // required-children form
        { "all required children",            panelA,  panel ({ knob(), tune() }),                true },
        { "children in any order",            panelA,  panel ({ tune(), knob() }),                true },
        { "a required child missing",         panelA,  panel ({ knob() }),                        false },
        { "two of a listed type",             panelA,  panel ({ knob(), knob (7), tune() }),      true },
        { "one of two invalid",               panelA,  panel ({ knob(), knob (70), tune() }),     false },
        { "child of an unlisted type",        panelA,  panel ({ knob(), tune(), rack (1, {}) }),  false },

        // single-child form
        { "exactly one child",                holderA, withChildren ("Holder", { tune() }),          true },
        { "no child",                         holderA, withChildren ("Holder", {}),                  false },
        { "two valid children",               holderA, withChildren ("Holder", { tune(), knob() }),  false },
        { "one invalid child",                holderA, withChildren ("Holder", { knob (99) }),       false },
        { "one child of an unlisted type",    holderA, withChildren ("Holder", { rack (1, {}) }),    false },

        // allowed-children form
        { "no children at all",               rackA,   rack (1, {}),                                             true },
        { "several valid children",           rackA,   rack (8, { panel ({ knob(), tune() }), panel ({ tune(), knob() }) }), true },
        { "a child of an unlisted type",      rackA,   rack (1, { knob() }),                                     false },
        { "its own property out of range",    rackA,   rack (0, {}),                                             false },
        { "a grandchild invalid",             rackA,   rack (2, { panel ({ knob (11), tune() }) }),             false },
    };

    // Every case runs even after a failure, and its text is printed with the mismatch.
    for (auto& c : cases)
        EXPECT_EQ (c.declaration.isValid (c.tree), c.valid) << c.what;
}

// validateByType picks the declaration by the tree's type name, so a type absent from the
// version's table, or an invalid tree, fails.
TEST (SchemaValidation, DispatcherPicksTheDeclarationByType)
{
    EXPECT_TRUE (versionA.validateByType (knob()));
    EXPECT_TRUE (versionA.validateByType (rack (4, {})));
    EXPECT_FALSE (versionA.validateByType (juce::ValueTree ("Bank"))) << "a type the table does not hold";
    EXPECT_FALSE (versionA.validateByType (juce::ValueTree()));
    EXPECT_TRUE (versionB.validateByType (juce::ValueTree ("Bank")));
    // Rack exists only in A, so B refuses it even though the tree is valid under A.
    EXPECT_FALSE (versionB.validateByType (rack (1, {})));

    // findDeclaration returns the stored pointer or nullptr, and the checks compare addresses, not
    // contents.
    EXPECT_EQ (versionB.findDeclaration ("Knob"), &knobA) << "B reuses A's declaration";
    EXPECT_EQ (versionB.findDeclaration ("Tune"), &tuneB);
    EXPECT_EQ (versionB.findDeclaration ("Rack"), nullptr);
}

TEST (SchemaValidation, ChildrenFollowTheDeclaringVersion)
{
    // A Panel is A's declaration, so its Tune is checked by A's rules even inside B.
    const auto oldTune = tune (false);
    // Bank is B's declaration and Panel is A's, so the Tune inside the Panel is checked by tuneA
    // and needs only depth.
    const auto bank = withChildren ("Bank", { panel ({ knob(), oldTune }) });
    EXPECT_TRUE (versionB.validateByType (bank));

    // A Tune that B checks itself needs B's extra property.
    EXPECT_FALSE (versionB.validateByType (withChildren ("Bank", { oldTune })));
    // A Tune placed directly in Bank is checked by tuneB, so only the tree with speed set passes.
    EXPECT_TRUE (versionB.validateByType (withChildren ("Bank", { tune (true) })));
}

TEST (SchemaValidation, ValidationNeverChangesTheTree)
{
    // The Knob inside has level 11, so validation fails partway through; the XML text still has to
    // come back unchanged.
    const auto tree = rack (2, { panel ({ knob (11), tune() }) });
    const auto before = tree.toXmlString();
    versionA.validateByType (tree);
    EXPECT_EQ (tree.toXmlString(), before);
}

TEST (SchemaValidation, ModelErrorsAreExceptionsWithAMessage)
{
    // An empty identifier, a null property pointer and a null declaration pointer are each refused
    // at construction with std::invalid_argument.
    EXPECT_THROW (RecordDeclaration (juce::Identifier(), versionA, ValidatorForm::requiredChildren, {}, {}), std::invalid_argument);
    EXPECT_THROW (RecordDeclaration ("Broken", versionA, ValidatorForm::requiredChildren, { nullptr }, {}), std::invalid_argument);
    EXPECT_THROW (SchemaVersion (9, { nullptr }), std::invalid_argument);

    try
    {
        // Only data versions 1 to 5 exist; the out_of_range message must mention the version asked
        // for. A different exception type escapes the catch and fails the test.
        schemaOfVersion (6);
        FAIL() << "data version 6 does not exist";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_NE (std::string (e.what()).find ("data version 6"), std::string::npos);
    }
}

TEST (SchemaValidation, EveryDataVersionHasItsEntryPoint)
{
    using EntryPoint = bool (*) (const juce::ValueTree&);
    // Both tables are indexed by version minus one, matching the loop over versions 1 to 5.
    const EntryPoint entryPoints[] = { v1::isValid, v2::isValid, v3::isValid, v4::isValid, v5::isValid };
    const EntryPoint dispatchers[] = { v1::validateByType, v2::validateByType, v3::validateByType,
                                       v4::validateByType, v5::validateByType };

    for (int version = 1; version <= 5; ++version)
    {
        // Each schema must report the number it was looked up with, and each entry point must
        // refuse an unknown type and an invalid tree.
        EXPECT_EQ (schemaOfVersion (version).getDataVersion(), version);
        EXPECT_FALSE (entryPoints[version - 1] (juce::ValueTree ("NoSuchRecord")));
        EXPECT_FALSE (dispatchers[version - 1] (juce::ValueTree()));
    }
}
