#pragma once

#include "model/RecordInterfaces.h"

#include <juce_data_structures/juce_data_structures.h>

#include <string>

/** Told that another layout became the edited one. */
class LayoutLoadListener
{
public:
    virtual ~LayoutLoadListener() = default;
    virtual void layoutLoaded (juce::ValueTree layout) = 0;
};

/** Told when the edited layout changes. */
class LayoutChangedListener
{
public:
    virtual ~LayoutChangedListener() = default;
    virtual void layoutChanged() = 0;
};

/**
    The layout being edited: handles on one layout of the open project (its
    file root and the "Layout" tree inside it), the undo manager of its slot,
    and what the editor keeps beside it: unsaved changes, whether the device
    still has to receive it, the file it came from and the folder in which
    the file dialogs open.

    It holds handles, not copies, so every edit made through it is an edit of
    the project. The canvas answers its limit questions from the counts here,
    which read the layout's device image.
*/
class LayoutDocument
{
public:
    /** Starts with a new layout named "New Layout". */
    explicit LayoutDocument (juce::UndoManager* undoManager);

    //==============================================================================
    /** The root "VruoLabLayout" tree; listeners on this handle follow every loaded layout. */
    juce::ValueTree& getRootTree() noexcept             { return layoutRoot.tree; }

    /** The "Layout" tree that the editors change. */
    juce::ValueTree& getLayoutTree() noexcept           { return layout; }

    /**
        Makes a valid layout file the edited layout and tells the load listeners.
        An invalid one shows the loading error and changes nothing. The flags,
        the file and the undo manager stay as they were.
    */
    bool loadLayout (juce::ValueTree root);

    //==============================================================================
    void setPendingPush (bool shouldPush) noexcept      { pendingPush = shouldPush; }
    bool isPendingPush() const noexcept                 { return pendingPush; }

    /** Marks the layout modified and tells the changed listeners. */
    void markChanged();
    void clearModified() noexcept                       { modified = false; }
    bool isModified() const noexcept                    { return modified; }

    /** True without unsaved changes; otherwise asks, and is true only for "Ok". */
    bool confirmDiscard();

    void setUndoManager (juce::UndoManager* newUndoManager) noexcept    { undoManager = newUndoManager; }
    juce::UndoManager* getUndoManager() const noexcept  { return undoManager; }

    void addLayoutLoadListener (LayoutLoadListener* l)          { loadListeners.addIfNotAlreadyThere (l); }
    void removeLayoutLoadListener (LayoutLoadListener* l)       { loadListeners.removeFirstMatchingValue (l); }
    void addLayoutChangedListener (LayoutChangedListener* l)    { changedListeners.addIfNotAlreadyThere (l); }
    void removeLayoutChangedListener (LayoutChangedListener* l) { changedListeners.removeFirstMatchingValue (l); }

    //==============================================================================
    /** The folder in which every file dialog of the editor opens; the documents folder at first. */
    juce::File& getLastDirectory() noexcept             { return lastDirectory; }

    /** Takes the folder only when it is an existing directory. */
    void setLastDirectory (const juce::File& folder);

    /** loadLayout(), remembering the file on success. */
    bool loadLayoutFromFile (juce::ValueTree root, const juce::String& path);

    /** loadLayout(), forgetting the file on success. */
    bool loadLayoutAndForgetFile (juce::ValueTree root);

    /** After the question when there are unsaved changes: a new layout, without a file. */
    void newLayout();

    static bool isLayoutFile (const juce::File& file)   { return file.hasFileExtension (".vkt"); }

    const std::string& getFilePath() const noexcept     { return filePath; }

    /**
        Writes the layout to its file (LayoutFiles.cpp), or asks for one when it
        has none. False when nothing was written: a file without the exact
        ".vkt" extension or without a name (silently), or a write that failed
        (the user is told; the old file stays as it was and the layout modified).
    */
    bool saveLayout();

    /** Asks for a file (modal), then saves there; true when cancelled, false when the write failed. */
    bool saveLayoutAs();

    //==============================================================================
    /** The layout as the device holds it; a blank image when the tree is not a valid layout. */
    void toDeviceLayout (data_structure::v5::Layout& image) const;

    /** What the canvas checks before adding an element. */
    int getFreeGridElementCount() const;
    int getFreeKeyboardCount() const;
    int getFreeSequencerCount() const;

    /** The grid elements plus the keys of every keyboard. */
    int getSingleElementCount() const;

private:
    data_structure::v5::VruoLabLayoutInterface layoutRoot;
    juce::ValueTree layout;
    bool pendingPush = false;
    std::string filePath;
    juce::File lastDirectory;
    bool modified = false;
    juce::UndoManager* undoManager;
    juce::Array<LayoutLoadListener*> loadListeners;
    juce::Array<LayoutChangedListener*> changedListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayoutDocument)
};
