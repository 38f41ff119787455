/*
 * A strip of swatch buttons and a trash button, each swatch pointing at one entry of a palette
 * that is either shared or the strip's own. Every strip registers itself in a static list, so a
 * change made through one strip refreshes every strip on the same palette. Clicking an empty
 * swatch stores the linked lab's current colour in it; clicking a filled one loads its colour into
 * the lab.
 */
#include "SwatchManager.h"
#include "InspectorStateDump.h"

#include "ColorSelectorLab.h"

#include <algorithm>
#include <vector>

namespace
{
    constexpr int swatchSize = 18, margin = 5, top = 7, naturalStep = 25;

    /** Every strip alive, so that one strip's change reaches the others on its palette. Message thread only. */
    std::vector<SwatchManager*>& liveStrips()
    {
        static std::vector<SwatchManager*> strips;
        return strips;
    }
}

SwatchManager::SwatchManager (SwatchPalette* p)
    : palette (p != nullptr ? p : &ownPalette)
{
    setName ("swatches");
    createSwatches();
    addButtons();

    // Registered before paletteChanged() so this strip is among those refreshed.
    liveStrips().push_back (this);
    paletteChanged();
}

SwatchManager::~SwatchManager()
{
    auto& strips = liveStrips();
    strips.erase (std::remove (strips.begin(), strips.end(), this), strips.end());
}

void SwatchManager::createSwatches()
{
    for (int i = 0; i < numSwatches; ++i)
    {
        // Each swatch points into the palette, so clear() empties the palette entry itself, not
        // only the button.
        auto* swatch = swatches.add (new SwatchButtonBase (juce::String (i), &(*palette)[(size_t) i]));
        swatch->clear();
    }
}

void SwatchManager::addButtons()
{
    for (auto* swatch : swatches)
    {
        swatch->onClick = [this, swatch] { swatchClicked (swatch); };
        addAndMakeVisible (swatch);
    }

    addAndMakeVisible (trash);
}

void SwatchManager::setColorSelectorLab (ColorSelectorLab* l)
{
    lab = l;
}

void SwatchManager::refreshSwatches()
{
    for (auto* swatch : swatches)
        swatch->showEntry();
}

void SwatchManager::paletteChanged()
{
    for (auto* strip : liveStrips())
        if (strip->palette == palette)
            strip->refreshSwatches();

    InspectorStateDump::noteChange();
}

void SwatchManager::clearAllSwatches()
{
    for (auto* swatch : swatches)
        swatch->clear();

    paletteChanged();
}

void SwatchManager::clearSwatch (SwatchButtonBase& swatch)
{
    swatch.clear();
    paletteChanged();
}

void SwatchManager::swatchClicked (SwatchButtonBase* swatch)
{
    // Until setColorSelectorLab gives a lab, clicks change nothing.
    if (swatch == nullptr || lab == nullptr)
        return;

    if (! swatch->isFilled())
    {
        swatch->setSwatchColour (lab->getCurrentColour());
        paletteChanged();
    }
    else if (swatch->isMouseOver (false))   // not when released over the trash at the end of a drag
    {
        lab->setCurrentColour (*swatch->getEntry(), true);
    }
}

void SwatchManager::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff323238));
}

void SwatchManager::resized()
{
    // The natural steps of 25 px need 223 px; in a narrower row the steps
    // shrink evenly so that the trash still ends 5 px inside the strip.
    const auto step = getWidth() >= naturalWidth
                          ? (float) naturalStep
                          : juce::jmax (0.0f, (float) (getWidth() - 2 * margin - swatchSize) / (float) numSwatches);

    for (int i = 0; i < numSwatches; ++i)
        swatches[i]->setBounds (margin + juce::roundToInt ((float) i * step), top, swatchSize, swatchSize);

    // The trash sits one step after the last swatch; with the shrunk step its right edge lands at
    // the strip's width less the margin.
    trash.setBounds (margin + juce::roundToInt ((float) numSwatches * step), top, swatchSize, swatchSize);
}
