// The key pickers of the keyboard panels: the piano octave and the degree
// grid as laid out, what clicks, Ctrl-clicks and double-clicks through the
// window do to the selection and its listeners, and disabled keys, which
// ignore the mouse, are drawn struck through and never stay selected.

#include "KeyClicks.h"

#include "inspector/DegreeNoteSelector.h"
#include "inspector/KeyboardSelector.h"

#include <gtest/gtest.h>

using namespace gui_test;

namespace
{
    using Selection = std::vector<uint8_t>;

    struct SelectionLog final : public KeyboardSelectorListener,
                                public DegreeNoteSelectorListener
    {
        void keyboardSelectionChanged (const Selection& s) override     { calls.push_back (s); }
        void degreeSelectionChanged (const Selection& s) override       { calls.push_back (s); }
        std::vector<Selection> calls;
    };

    Selection range (int from, int to)
    {
        Selection numbers;

        for (int n = from; n <= to; ++n)
            numbers.push_back ((uint8_t) n);

        return numbers;
    }

    /** Both pickers in one window, as a panel shows them, with a log on each. */
    struct Pickers final : public juce::Component
    {
        Pickers()
        {
            keyboard.setBounds (0, 0, 300, KeyboardSelector::preferredHeight);
            degrees.setBounds (0, 100, 262, 90);
            addAndMakeVisible (keyboard);
            addAndMakeVisible (degrees);
            setSize (300, 200);
            addToDesktop (0);
            setVisible (true);
            pumpMessages (50);
            keyboard.addListener (&pianoLog);
            degrees.addListener (&degreeLog);
        }

        ~Pickers() override
        {
            removeFromDesktop();
        }

        KeySelector& piano (const juce::String& name)      { return key (keyboard, name); }
        KeySelector& degree (const juce::String& name)     { return key (degrees, name); }

        static KeySelector& key (juce::Component& picker, const juce::String& name)
        {
            auto* found = dynamic_cast<KeySelector*> (findNamed (picker, name));
            EXPECT_NE (found, nullptr) << name;
            return *found;
        }

        /** The names of the lit keys, in child order. */
        static juce::StringArray lit (juce::Component& picker)
        {
            juce::StringArray names;

            for (auto* k : findAll<KeySelector> (picker))
                if (k->isSelected())
                    names.add (k->getName());

            return names;
        }

        KeyboardSelector keyboard;
        DegreeNoteSelector degrees;
        SelectionLog pianoLog, degreeLog;
    };

    const juce::StringArray pitchNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
}

//==============================================================================
TEST (KeyPickerLayout, PianoOctave)
{
    struct Case { int width; juce::Rectangle<int> keys[12]; };

    // 300 px: seven white keys of 280 / 7 = 40 px. 100 px: the step of
    // 80 / 7 px is truncated per key, and the keys are 11 px wide.
    const Case cases[] = {
        { 300, { { 10, 10, 40, 70 }, { 30, 10, 40, 35 }, { 50, 10, 40, 70 }, { 70, 10, 40, 35 },
                 { 90, 10, 40, 70 }, { 130, 10, 40, 70 }, { 150, 10, 40, 35 }, { 170, 10, 40, 70 },
                 { 190, 10, 40, 35 }, { 210, 10, 40, 70 }, { 230, 10, 40, 35 }, { 250, 10, 40, 70 } } },
        { 100, { { 10, 10, 11, 70 }, { 16, 10, 11, 35 }, { 21, 10, 11, 70 }, { 27, 10, 11, 35 },
                 { 32, 10, 11, 70 }, { 44, 10, 11, 70 }, { 50, 10, 11, 35 }, { 55, 10, 11, 70 },
                 { 62, 10, 11, 35 }, { 67, 10, 11, 70 }, { 73, 10, 11, 35 }, { 78, 10, 11, 70 } } },
    };

    for (const auto& c : cases)
    {
        KeyboardSelector keyboard;
        keyboard.setBounds (0, 0, c.width, keyboard.getPreferredHeight());
        ASSERT_EQ (keyboard.getNumChildComponents(), 12);

        for (int i = 0; i < 12; ++i)
        {
            auto& key = Pickers::key (keyboard, pitchNames[i]);
            EXPECT_EQ (key.getKeyNumber(), i);
            EXPECT_EQ (key.getBounds(), c.keys[i]) << c.width << " px, key " << pitchNames[i];
            EXPECT_EQ (key.getNumChildComponents(), 0) << "piano keys show no text";
        }

        // every black key lies over every white key
        for (auto* black : { "C#", "D#", "F#", "G#", "A#" })
            EXPECT_GT (keyboard.getIndexOfChildComponent (&Pickers::key (keyboard, black)),
                       keyboard.getIndexOfChildComponent (&Pickers::key (keyboard, "B")));
    }

    KeyboardSelector keyboard;
    EXPECT_EQ (keyboard.getName(), "keyboardSelector");
    EXPECT_EQ (keyboard.getPreferredHeight(), 90);
    keyboard.setShown (false);
    EXPECT_EQ (keyboard.getPreferredHeight(), 0);

    // narrower than its margins: empty keys, nothing negative
    keyboard.setBounds (0, 0, 12, 12);

    for (auto* key : findAll<KeySelector> (keyboard))
        EXPECT_TRUE (key->getWidth() >= 0 && key->getHeight() >= 0);
}

TEST (KeyPickerLayout, DegreeGrid)
{
    DegreeNoteSelector degrees;
    EXPECT_EQ (degrees.getName(), "degreeSelector");

    const juce::StringArray names { "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "All", "Off" };

    for (int n = 0; n < 14; ++n)
        EXPECT_EQ (DegreeNoteSelector::getDegreeName ((uint8_t) n), names[n].toStdString());

    EXPECT_EQ (DegreeNoteSelector::getDegreeName (14), "");
    EXPECT_EQ (DegreeNoteSelector::getDegreeName (255), "");

    // the default keys, named, with their names in grey at 11 px
    const auto keys = findAll<KeySelector> (degrees);
    ASSERT_EQ (keys.size(), 12u);

    for (size_t k = 0; k < keys.size(); ++k)
    {
        const auto number = k < 11 ? (int) k : 13;
        EXPECT_EQ (keys[k]->getKeyNumber(), number);
        EXPECT_EQ (keys[k]->getName(), names[number]);

        auto* label = findAll<juce::Label> (*keys[k]).front();
        EXPECT_EQ (label->getText(), names[number]);
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xff808080));
        EXPECT_EQ (label->getFont().getHeight(), 11.0f);
        bool self = true, children = true;
        label->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self || children);
    }

    struct Case { int width; juce::Rectangle<int> label, offLabel; std::vector<juce::Rectangle<int>> some; };

    // at 262 px the keys are 30 px squares at a pitch of 30 px from x = 77;
    // at 200 px the pitch is 118 / 6 px, each place truncated; under 82 px
    // no room is left for keys
    const Case cases[] = {
        { 262, { 5, 5, 72, 20 }, { 5, 65, 72, 20 },
          { { 77, 5, 30, 30 }, { 107, 5, 30, 30 }, { 227, 5, 30, 30 }, { 77, 35, 30, 30 }, { 197, 35, 30, 30 }, { 77, 65, 30, 30 } } },
        { 200, { 5, 5, 72, 20 }, { 5, 65, 72, 20 },
          { { 77, 5, 19, 19 }, { 96, 5, 19, 19 }, { 175, 5, 19, 19 }, { 77, 24, 19, 19 }, { 155, 24, 19, 19 }, { 77, 65, 19, 19 } } },
        { 50, { 5, 5, 40, 20 }, { 5, 65, 40, 20 },
          { { 45, 5, 0, 0 }, { 45, 5, 0, 0 }, { 45, 5, 0, 0 }, { 45, 5, 0, 0 }, { 45, 5, 0, 0 }, { 45, 65, 0, 0 } } },
    };

    const size_t checked[] = { 0, 1, 5, 6, 10, 11 };

    for (const auto& c : cases)
    {
        degrees.setBounds (0, 0, c.width, degrees.getPreferredHeight());
        auto labels = findAll<juce::Label> (degrees);
        const auto headingOf = [&] (const juce::String& text)
        {
            for (auto* l : labels)
                if (l->getText() == text && l->getParentComponent() == &degrees)
                    return l->getBounds();

            return juce::Rectangle<int>();
        };

        EXPECT_EQ (headingOf ("Degrees"), c.label) << c.width;
        EXPECT_EQ (headingOf ("Off Scale"), c.offLabel) << c.width;

        for (size_t i = 0; i < std::size (checked); ++i)
            EXPECT_EQ (keys[checked[i]]->getBounds(), c.some[i]) << c.width << " px, " << keys[checked[i]]->getName();
    }

    for (auto* l : findAll<juce::Label> (degrees))
    {
        if (l->getParentComponent() != &degrees)
            continue;

        EXPECT_EQ (l->findColour (juce::Label::textColourId), juce::Colours::white);
        EXPECT_EQ (l->getJustificationType(), juce::Justification (juce::Justification::left));
    }
}

TEST (KeyPickerLayout, DegreePreferredHeights)
{
    struct Case { const char* what; Selection keys; Selection enabled; bool shown; int height; };

    const Case cases[] = {
        { "default keys, all enabled",      { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13 }, range (0, 13), true, 90 },
        { "twelve pads and Off",            { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13 }, range (0, 13), true, 90 },
        { "twelve pads, no Off",            range (0, 11), range (0, 11), true, 60 },
        { "seven steps: two rows",          range (0, 6), range (0, 6), true, 60 },
        { "six pads",                       range (0, 5), range (0, 5), true, 30 },
        { "All and Off",                    { 12, 13 }, { 12, 13 }, true, 60 },
        { "Off disabled",                   { 12, 13 }, { 12 }, true, 30 },
        { "Off alone",                      { 13 }, { 13 }, true, 30 },
        { "no keys",                        {}, {}, true, 0 },
        { "hidden",                         range (0, 6), range (0, 6), false, 0 },
    };

    for (const auto& c : cases)
    {
        DegreeNoteSelector degrees;
        degrees.setKeys (c.keys);
        degrees.setActiveKeys (c.enabled, true);
        degrees.setShown (c.shown);
        EXPECT_EQ (degrees.getPreferredHeight(), c.height) << c.what;
    }

    // "All" stands alone in the first row, "Off" in the row below
    DegreeNoteSelector degrees;
    degrees.setKeys ({ 12, 13 });
    degrees.setBounds (0, 0, 262, degrees.getPreferredHeight());
    EXPECT_EQ (Pickers::key (degrees, "All").getBounds(), juce::Rectangle<int> (77, 5, 30, 30));
    EXPECT_EQ (Pickers::key (degrees, "Off").getBounds(), juce::Rectangle<int> (77, 35, 30, 30));
}

//==============================================================================
TEST (KeyPickerDrawing, OutlineAndStrikeThroughFollowTheState)
{
    struct Case { const char* what; bool active, selected; juce::uint32 outline, onDiagonal; };

    const Case cases[] = {
        { "enabled",      true,  false, 0xff808080, 0xff323238 },
        { "highlighted",  true,  true,  0xffffffff, 0xff323238 },
        { "disabled",     false, false, 0xff555555, 0xff555555 },
    };

    for (const auto& c : cases)
    {
        KeySelector key (3, "IV");
        key.setSize (30, 30);
        key.setSelected (c.selected);
        key.setActive (c.active);

        const auto image = key.createComponentSnapshot (key.getLocalBounds(), true, 1.0f);
        EXPECT_EQ (image.getPixelAt (1, 20).getARGB(), c.outline) << c.what;
        EXPECT_EQ (image.getPixelAt (28, 20).getARGB(), c.outline) << c.what;

        // the stroke runs from the bottom left to the top right, 1 px inside
        EXPECT_EQ (image.getPixelAt (24, 5).getARGB(), c.onDiagonal) << c.what;
        EXPECT_EQ (image.getPixelAt (5, 24).getARGB(), c.onDiagonal) << c.what;
        EXPECT_EQ (image.getPixelAt (6, 6).getARGB(), 0xff323238u) << c.what;
    }

    // a disabled key takes no highlight, and enabling it does not bring one back
    KeySelector key (0, {});
    key.setActive (false);
    key.setSelected (true);
    EXPECT_FALSE (key.isSelected());
    key.setActive (true);
    EXPECT_FALSE (key.isSelected());
}

//==============================================================================
TEST (KeyPickerClicks, ClickPicksOneKeyAndAnswersOnce)
{
    Pickers p;

    // an unlit key answers on the press; its release adds nothing
    clickKey (p.piano ("E"));
    EXPECT_EQ (p.pianoLog.calls, (std::vector<Selection> { { 4 } }));
    EXPECT_EQ (p.lit (p.keyboard), juce::StringArray ("E"));

    // the middle of a black key lies over a white one: the black key is hit
    clickKey (p.piano ("C#"));
    EXPECT_EQ (p.keyboard.getSelection(), Selection { 1 });
    EXPECT_EQ (p.lit (p.keyboard), juce::StringArray ("C#"));

    // the only lit key, clicked again, answers again, on the release
    p.pianoLog.calls.clear();
    clickKey (p.piano ("C#"), 10.0f);
    EXPECT_EQ (p.pianoLog.calls, (std::vector<Selection> { { 1 } }));

    clickKey (p.degree ("IV"));
    EXPECT_EQ (p.degreeLog.calls, (std::vector<Selection> { { 3 } }));
    EXPECT_EQ (p.lit (p.degrees), juce::StringArray ("IV"));
    EXPECT_EQ (p.pianoLog.calls.size(), 1u) << "each picker tells only its own listeners";
}

TEST (KeyPickerClicks, CtrlClickAddsAndRemovesInPickingOrder)
{
    Pickers p;
    clickKey (p.piano ("G"));
    ctrlClick (p.piano ("C"));
    ctrlClick (p.piano ("E"));
    ctrlClick (p.piano ("C"), 10.0f);
    ctrlClick (p.piano ("A"));

    EXPECT_EQ (p.pianoLog.calls, (std::vector<Selection> { { 7 }, { 7, 0 }, { 7, 0, 4 }, { 7, 4 }, { 7, 4, 9 } }));
    EXPECT_EQ (p.lit (p.keyboard), juce::StringArray ({ "E", "G", "A" }));

    // the last key stays; the listeners are told all the same
    clickKey (p.degree ("II"));
    ctrlClick (p.degree ("II"), 10.0f);
    EXPECT_EQ (p.degreeLog.calls, (std::vector<Selection> { { 1 }, { 1 } }));
    EXPECT_EQ (p.lit (p.degrees), juce::StringArray ("II"));

    // new keys start unlit under the kept selection: a Ctrl-click lights the
    // key without listing it twice, and a second one cannot empty the list
    p.degrees.setSelected (3, true);
    p.degrees.setKeys (range (0, 11));
    p.degrees.resized();
    ctrlClick (p.degree ("IV"));
    EXPECT_EQ (p.degrees.getSelection(), Selection { 3 });
    EXPECT_EQ (p.lit (p.degrees), juce::StringArray ("IV"));
    ctrlClick (p.degree ("IV"), 10.0f);
    EXPECT_EQ (p.degrees.getSelection(), Selection { 3 });
}

TEST (KeyPickerClicks, DoubleClickPicksEveryEnabledKey)
{
    struct Case { const char* key; Selection keys; std::vector<Selection> told; };

    // a degree double-click takes the degree keys but not "All" and "Off";
    // one on "All" or "Off" takes that key alone
    const Case cases[] = {
        { "III", { 0, 1, 2, 3, 12, 13 }, { { 2 }, { 2 }, { 0, 1, 2, 3 } } },
        { "All", { 0, 1, 12, 13 },       { { 12 }, { 12 }, { 12 } } },
        { "Off", { 0, 1, 12, 13 },       { { 13 }, { 13 }, { 13 } } },
    };

    for (const auto& c : cases)
    {
        Pickers p;
        p.degrees.setKeys (c.keys);
        p.degrees.resized();
        doubleClick (p.degree (c.key));
        EXPECT_EQ (p.degreeLog.calls, c.told) << c.key;
    }

    Pickers p;
    doubleClick (p.piano ("F"));
    EXPECT_EQ (p.pianoLog.calls, (std::vector<Selection> { { 5 }, { 5 }, range (0, 11) }));
    EXPECT_EQ (p.lit (p.keyboard).size(), 12);
}

TEST (KeyPickerClicks, SetSelected)
{
    Pickers p;
    p.keyboard.setSelected (0, true);
    ctrlClick (p.piano ("D"));
    ctrlClick (p.piano ("F"));
    p.keyboard.setSelected (2, false);
    p.keyboard.setSelected (9, false);   // not selected: nothing to take out
    EXPECT_EQ (p.pianoLog.calls, (std::vector<Selection> { { 0 }, { 0, 2 }, { 0, 2, 5 }, { 0, 5 }, { 0, 5 } }));
    EXPECT_EQ (p.lit (p.keyboard), juce::StringArray ({ "C", "F" }));

    // the piano picker takes numbers no key carries; nothing lights up
    p.keyboard.setSelected (20, true);
    EXPECT_EQ (p.keyboard.getSelection(), Selection { 20 });
    EXPECT_TRUE (p.lit (p.keyboard).isEmpty());

    // the degree picker ignores them, without a word
    p.degrees.setKeys ({ 12, 13 });
    p.degrees.setSelected (5, true);
    p.degrees.setSelected (5, false);
    EXPECT_TRUE (p.degreeLog.calls.empty());
    EXPECT_TRUE (p.degrees.getSelection().empty());

    p.degrees.setSelected (13, true);
    EXPECT_EQ (p.degreeLog.calls, (std::vector<Selection> { { 13 } }));
    EXPECT_TRUE (p.degrees.hasKey (13, true));
    EXPECT_FALSE (p.degrees.hasKey (5, false));

    // new keys keep the selection and the listeners
    p.degrees.setKeys (range (0, 11));
    EXPECT_EQ (p.degrees.getSelection(), Selection { 13 });
    p.degrees.resized();
    clickKey (p.degree ("XII"));
    EXPECT_EQ (p.degreeLog.calls.back(), Selection { 11 });

    // a listener gone hears nothing; a stray key is no click
    p.degrees.removeListener (&p.degreeLog);
    KeySelector stray (4, "V");
    p.degrees.keyClicked (&stray, false);
    p.degrees.keyClicked (nullptr, true);
    p.degrees.setSelected (0, true);
    EXPECT_EQ (p.degreeLog.calls.size(), 2u);
    EXPECT_EQ (p.degrees.getSelection(), Selection { 0 });
}

//==============================================================================
TEST (KeyPickerDisabledKeys, IgnoreTheMouseAndAreNeverSelected)
{
    Pickers p;
    p.degrees.setActiveKeys ({ 0, 1, 2, 3, 4, 5, 6 }, true);
    EXPECT_EQ (p.degreeLog.calls, (std::vector<Selection> { { 0 } })) << "nothing lit: the first enabled key";

    p.degreeLog.calls.clear();
    clickKey (p.degree ("IX"));
    ctrlClick (p.degree ("Off"));
    EXPECT_TRUE (p.degreeLog.calls.empty());

    // a double-click takes the enabled degree keys only
    doubleClick (p.degree ("III"));
    EXPECT_EQ (p.degreeLog.calls.back(), range (0, 6));
    EXPECT_EQ (p.lit (p.degrees), juce::StringArray ({ "I", "II", "III", "IV", "V", "VI", "VII" }));

    // a disabled key's number is refused
    p.degreeLog.calls.clear();
    p.degrees.setSelected (8, true);
    EXPECT_TRUE (p.degreeLog.calls.empty());
    EXPECT_EQ (p.degrees.getSelection(), range (0, 6));
}

TEST (KeyPickerDisabledKeys, KeysThatBecomeDisabledLeaveTheSelection)
{
    struct Case { const char* what; Selection picked; Selection numbers; bool listedActive; std::vector<Selection> told; Selection after; };

    const Case cases[] = {
        { "some picked keys disabled",     { 1, 8, 2, 9 }, range (0, 6),   true,  { { 1, 2 } }, { 1, 2 } },
        { "the listed keys disabled",      { 1, 8, 2, 9 }, { 1, 9 },       false, { { 8, 2 } }, { 8, 2 } },
        { "every picked key disabled",     { 8, 9 },       range (0, 6),   true,  { { 0 } },    { 0 } },
        { "first enabled key is Off",      { 8, 9 },       { 13 },         true,  { { 13 } },   { 13 } },
        { "picked keys stay enabled",      { 2, 3 },       range (0, 6),   true,  {},           { 2, 3 } },
        { "no key left enabled",           { 2, 3 },       {},             true,  { {} },       {} },
    };

    for (const auto& c : cases)
    {
        Pickers p;
        p.degrees.setSelected (c.picked[0], true);

        for (size_t i = 1; i < c.picked.size(); ++i)
            ctrlClick (p.degree (DegreeNoteSelector::getDegreeName (c.picked[i])));

        p.degreeLog.calls.clear();
        p.degrees.setActiveKeys (c.numbers, c.listedActive);
        EXPECT_EQ (p.degreeLog.calls, c.told) << c.what;
        EXPECT_EQ (p.degrees.getSelection(), c.after) << c.what;

        for (auto number : p.degrees.getSelection())
            EXPECT_TRUE (p.degrees.hasKey (number, true)) << c.what << ": " << (int) number;
    }

    // a piano key disabled on its own leaves the selection too
    Pickers p;
    p.keyboard.setSelected (0, true);
    ctrlClick (p.piano ("D"));
    ctrlClick (p.piano ("E"));
    p.pianoLog.calls.clear();

    p.piano ("D").setActive (false);
    p.piano ("B").setActive (false);
    EXPECT_EQ (p.pianoLog.calls, (std::vector<Selection> { { 0, 4 } })) << "told once, when the list changed";

    clickKey (p.piano ("D"));
    p.keyboard.setSelected (2, true);
    EXPECT_EQ (p.pianoLog.calls.size(), 1u);

    doubleClick (p.piano ("F"));
    EXPECT_EQ (p.keyboard.getSelection(), (Selection { 0, 1, 3, 4, 5, 6, 7, 8, 9, 10 }));
    EXPECT_FALSE (p.piano ("D").isSelected());
}
