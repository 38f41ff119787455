#include "KeyboardElement.h"
#include "ElementDefaults.h"
#include "PadLayout.h"

#include "model/RecordInterfaces.h"

namespace
{
    const juce::Rectangle<int> wholeSurface { 0, 0, PadLayout::numColumns, PadLayout::numRows };
}

KeyboardElement::KeyboardElement (PadLayout* canvas, juce::ValueTree keyboard, juce::UndoManager* undo)
    : BaseElement (canvas, keyboard, undo), keyboardView (keyboard)
{
}

bool ChromaKeyboardElement::findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area)
{
    return canvas.findLastFreeArea (PadLayout::centredCandidates (cell, 1, 12, 10), area,
                                    [] (juce::Rectangle<int> a) { return a.getWidth() % 4 == 0 && a.getHeight() >= 5; });
}

bool IsoKeyboardElement::findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area)
{
    return canvas.findLastFreeArea (PadLayout::centredCandidates (cell, 1, 16, 16), area,
                                    [] (juce::Rectangle<int> a) { return a.getWidth() % 4 == 0 && a.getHeight() % 4 == 0; });
}

SequencerElement::SequencerElement (PadLayout* canvas, juce::ValueTree keyboard, juce::UndoManager* undo)
    : BaseElement (canvas, data_structure::v5::GridElementInterface::createValueTree (element_defaults::frameKey (wholeSurface)), undo),
      keyboardTree (keyboard)
{
    keyboardTree.addListener (this);
}

SequencerElement::~SequencerElement()
{
    keyboardTree.removeListener (this);
}

bool SequencerElement::acceptGeometry (juce::Rectangle<int>& area, int orientation)
{
    return orientation == 3 && area == wholeSurface;
}

bool SequencerElement::findDropArea (PadLayout& canvas, juce::Point<int>, juce::Rectangle<int>& area)
{
    if (! canvas.isAreaFree (nullptr, wholeSurface))
        return false;

    area = wholeSurface;
    return true;
}
