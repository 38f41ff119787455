/*
 * Keeps one selector key per number and lays them out six to a row under a Degrees heading, with
 * the off-scale key in its own row below. Key clicks and enabling changes go to a KeySelection.
 * Each path that changes the selection ends in showAndTell, which lights the keys from the
 * selection and then tells the listeners. setActiveKeys mutes the keys' disable callbacks through
 * changingKeys and settles the selection once.
 */
#include "DegreeNoteSelector.h"

#include <algorithm>

namespace
{
    const char* const degreeNames[] = { "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "All", "Off" };

    void setUpHeading (juce::Label& label, const juce::String& text)
    {
        label.setText (text, juce::dontSendNotification);
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        label.setJustificationType (juce::Justification::left);
    }

    /**
        Places a heading in the first row of an area and gives the pitch of the
        key grid to its right, as (heading bounds, pitch).
    */
    std::pair<juce::Rectangle<int>, double> placeHeading (juce::Rectangle<int> area)
    {
        // A 5 px margin leaves the rest for the heading's 72 px and the grid: a 300 px width gives
        // a pitch of (290 - 72) / 6, about 36.3.
        auto row = area.removeFromTop (DegreeNoteSelector::rowHeight);
        row.removeFromRight (5);
        row.removeFromLeft (5);
        row.removeFromTop (5);
        row.removeFromBottom (5);
        const auto heading = row.removeFromLeft (72);
        return { heading, row.getWidth() / (double) DegreeNoteSelector::keysPerRow };
    }

    /** Lays keys out six to a row to the right of a heading, rows as far apart as columns. */
    void placeGrid (const std::vector<KeySelector*>& keys, juce::Rectangle<int> heading, double pitch)
    {
        // Keys are squares of the truncated pitch placed at exact multiples of it, so rounding
        // does not build up across a row; rows are also one pitch apart, not rowHeight.
        const int side = (int) pitch;

        for (int k = 0; k < (int) keys.size(); ++k)
        {
            const int column = k % DegreeNoteSelector::keysPerRow, row = k / DegreeNoteSelector::keysPerRow;
            keys[(size_t) k]->setBounds ((int) (column * pitch + heading.getRight()),
                                         (int) (row * pitch + heading.getY()),
                                         side, side);
        }
    }
}

DegreeNoteSelector::DegreeNoteSelector()
{
    setName ("degreeSelector");
    setKeys ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, offScale });

    setUpHeading (offScaleLabel, "Off Scale");
    addAndMakeVisible (offScaleLabel);
    setUpHeading (degreesLabel, "Degrees");
    addAndMakeVisible (degreesLabel);
}

DegreeNoteSelector::~DegreeNoteSelector()
{
    listeners.clear();

    for (int i = keys.size(); --i >= 0;)
        keys.remove (i);
}

void DegreeNoteSelector::setKeys (const std::vector<uint8_t>& numbers)
{
    // Old keys leave this component before clear lets the OwnedArray delete them.
    for (auto* key : keys)
        removeChildComponent (key);

    keys.clear();

    for (auto number : numbers)
    {
        auto* key = keys.add (new KeySelector (number, getDegreeName (number)));
        key->onClick = [this] (KeySelector* k, bool doubleClick) { keyClicked (k, doubleClick); };
        key->onDisabled = [this] (KeySelector*) { keyDisabled(); };
    }

    for (auto* key : keys)
        addAndMakeVisible (key);

    // The new keys need their places even when the selector keeps its size.
    resized();
}

void DegreeNoteSelector::keyClicked (KeySelector* key, bool doubleClick)
{
    // a double-click on "All" or "Off" picks only that key
    const auto isDegree = [] (int number) { return number != allDegrees && number != offScale; };

    // click reports whether the selection changed, so a click that changes nothing lights no keys
    // and tells no one.
    if (selection.click (keys, key, doubleClick, isDegree))
        showAndTell();
}

void DegreeNoteSelector::setSelected (const uint8_t& number, bool exclusive)
{
    if (hasKey (number, false) && selection.select (keys, number, exclusive))
        showAndTell();
}

void DegreeNoteSelector::setActiveKeys (const std::vector<uint8_t>& numbers, bool listedActive)
{
    {
        // While set, keyDisabled ignores each key's callback, so the selection is settled once
        // below instead of once per key.
        const juce::ScopedValueSetter<bool> oneAnswer (changingKeys, true);

        for (auto* key : keys)
        {
            const bool listed = std::find (numbers.begin(), numbers.end(), key->getKeyNumber()) != numbers.end();
            // Enabled when being listed matches listedActive; with listedActive false the listed
            // numbers are the ones disabled.
            key->setActive (listed == listedActive);
        }
    }

    const bool dropped = selection.dropDisabled (keys);
    const bool anyLit = std::any_of (keys.begin(), keys.end(), [] (auto* k) { return k->isSelected(); });

    // setSelected tells the listeners itself, hence the return before a second notification. With
    // no key enabled nothing is picked, and only a drop is reported.
    if (! anyLit)
    {
        const auto firstEnabled = std::find_if (keys.begin(), keys.end(), [] (auto* k) { return k->isActive(); });

        if (firstEnabled != keys.end())
        {
            setSelected ((uint8_t) (*firstEnabled)->getKeyNumber(), true);
            return;
        }
    }

    if (dropped)
        showAndTell();
}

void DegreeNoteSelector::keyDisabled()
{
    if (! changingKeys && selection.dropDisabled (keys))
        showAndTell();
}

bool DegreeNoteSelector::hasKey (const uint8_t& number, bool mustBeEnabled) const
{
    auto* key = KeySelection::find (keys, number);
    return key != nullptr && (key->isActive() || ! mustBeEnabled);
}

std::string DegreeNoteSelector::getDegreeName (const uint8_t& number)
{
    return number < std::size (degreeNames) ? degreeNames[number] : std::string();
}

void DegreeNoteSelector::showAndTell()
{
    selection.showOn (keys);
    notifyListeners();
}

void DegreeNoteSelector::notifyListeners()
{
    selection.tell (listeners, &DegreeNoteSelectorListener::degreeSelectionChanged);
}

void DegreeNoteSelector::addListener (DegreeNoteSelectorListener* listener)
{
    listeners.push_back (listener);
}

void DegreeNoteSelector::removeListener (DegreeNoteSelectorListener* listener)
{
    // Erase-remove drops every copy of a listener added twice; removing one never added changes
    // nothing.
    listeners.erase (std::remove (listeners.begin(), listeners.end(), listener), listeners.end());
}

int DegreeNoteSelector::degreeRows() const
{
    const auto degrees = std::count_if (keys.begin(), keys.end(), [] (auto* k) { return k->getKeyNumber() != offScale; });
    // Rounds up to whole rows: 11 degree keys give (11 + 5) / 6 = 2 rows, 12 give 2, 13 give 3.
    return (int) (degrees + keysPerRow - 1) / keysPerRow;
}

bool DegreeNoteSelector::showsOffScaleRow() const
{
    return std::any_of (keys.begin(), keys.end(), [] (auto* k) { return k->getKeyNumber() == offScale && k->isActive(); });
}

int DegreeNoteSelector::getPreferredHeight() const
{
    if (! shown || keys.isEmpty())
        return 0;

    return rowHeight * degreeRows() + (showsOffScaleRow() ? rowHeight : 0);
}

void DegreeNoteSelector::resized()
{
    auto area = getLocalBounds();
    const auto degreeArea = area.removeFromTop (std::min (getHeight(), rowHeight * degreeRows()));

    std::vector<KeySelector*> degreeKeys, offScaleKeys;

    for (auto* key : keys)
        (key->getKeyNumber() == offScale ? offScaleKeys : degreeKeys).push_back (key);

    const auto [degreesHeading, degreePitch] = placeHeading (degreeArea);
    degreesLabel.setBounds (degreesHeading);
    placeGrid (degreeKeys, degreesHeading, degreePitch);

    // without an enabled "Off" the preferred height ends above its row, so
    // that row is left as it was
    if (showsOffScaleRow())
    {
        const auto [offScaleHeading, offScalePitch] = placeHeading (area);
        offScaleLabel.setBounds (offScaleHeading);
        placeGrid (offScaleKeys, offScaleHeading, offScalePitch);
    }
}
