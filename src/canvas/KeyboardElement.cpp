#include "KeyboardElement.h"
#include "ElementDefaults.h"
#include "PadLayout.h"
#include "StyleRecords.h"

#include "model/RecordInterfaces.h"

namespace
{
    /** Candidates centred on the cell, clipped to the grid; the last free one that `fits` keeps wins. */
    template <typename Fits>
    bool findCentredArea (PadLayout& canvas, juce::Point<int> cell, int maxWidth, int maxHeight, Fits fits,
                          juce::Rectangle<int>& area)
    {
        bool found = false;

        for (int height = 1; height <= maxHeight; ++height)
        {
            for (int width = 1; width <= maxWidth; ++width)
            {
                juce::Rectangle<int> candidate (cell.x - width / 2, cell.y - height / 2, width, height);
                canvas.clampAreaToGrid (candidate, false);

                if (fits (candidate) && canvas.isAreaFree (nullptr, candidate))
                {
                    area = candidate;
                    found = true;
                }
            }
        }

        return found;
    }

    const juce::Rectangle<int> wholeSurface { 0, 0, PadLayout::numColumns, PadLayout::numRows };

    /** The sequencer's frame: a key of the whole surface. */
    juce::ValueTree makeSequencerFrame()
    {
        auto record = element_defaults::makeGridElementRecord (element_defaults::keyType,
                                                               element_defaults::keyAttributes (0), wholeSurface);
        element_defaults::setStyle (record, makeEdgeColorStyle ({ 255, 0, 127 }, { 255, 255, 255 }, 63, 5, 1));
        return data_structure::v5::GridElementInterface::createValueTree (record);
    }
}

KeyboardElement::KeyboardElement (PadLayout* canvas, juce::ValueTree keyboard, juce::UndoManager* undo)
    : BaseElement (canvas, keyboard, undo), keyboardView (keyboard)
{
}

bool ChromaKeyboardElement::findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area)
{
    return findCentredArea (canvas, cell, 12, 10,
                            [] (juce::Rectangle<int> a) { return a.getWidth() % 4 == 0 && a.getHeight() >= 5; }, area);
}

bool IsoKeyboardElement::findDropArea (PadLayout& canvas, juce::Point<int> cell, juce::Rectangle<int>& area)
{
    return findCentredArea (canvas, cell, 16, 16,
                            [] (juce::Rectangle<int> a) { return a.getWidth() % 4 == 0 && a.getHeight() % 4 == 0; }, area);
}

SequencerElement::SequencerElement (PadLayout* canvas, juce::ValueTree keyboard, juce::UndoManager* undo)
    : BaseElement (canvas, makeSequencerFrame(), undo), keyboardTree (keyboard)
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
