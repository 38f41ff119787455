#pragma once

#include "ui/SeperatorSection.h"
#include "ui/TitleSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

class LibraryPanel;
class ProjectManager;
class SideInfoPanel;

/** One of a project card's eight layout buttons: an outline with the layout's name along its foot. */
class LayoutButton final : public juce::DrawableButton
{
public:
    explicit LayoutButton (const std::string& name);

    const std::string& getLayoutName() const noexcept   { return layoutName; }

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void resized() override;

private:
    std::string layoutName;
    juce::Label label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayoutButton)
};

/** A project's card in the library: its editable name, eight layout buttons and three commands. */
class ProjectComponent final : public juce::Component
{
public:
    ProjectComponent (const std::string& name, SideInfoPanel* sidePanel, LibraryPanel* library);

    void setProjectName (const std::string& name);
    const std::string& getProjectName() const noexcept  { return projectName; }

    juce::Label& getNameLabel() noexcept                { return nameLabel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    SideInfoPanel* side;
    LibraryPanel* library;
    std::string projectName;
    juce::Label nameLabel;
    juce::TextButton sendButton { "Send to Vuro" };
    juce::TextButton deleteButton { "Delete" };
    juce::TextButton exportButton { "Export" };
    juce::OwnedArray<LayoutButton> layoutButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProjectComponent)
};

/**
    A side panel that lists projects as cards in two groups, "VURO" and
    "HOST", with "New Project" and "Import" below them. New projects join the
    "HOST" group. Its library folder, VuroLab/Library in the user's home
    folder, is made when the panel is built.
*/
class LibraryPanel final : public juce::Component
{
public:
    LibraryPanel (SideInfoPanel* sidePanel, ProjectManager* projectManager);

    /** Starts a new project in the project manager and adds its card to "HOST". */
    void addNewProject();

    /** Removes the first "HOST" card of that name. */
    void removeProject (const std::string& name);

    int getNumVuroProjects() const noexcept             { return vuroProjects.size(); }
    int getNumHostProjects() const noexcept             { return hostProjects.size(); }
    ProjectComponent* getHostProject (int index) const  { return hostProjects[index]; }

    juce::Viewport& getViewport() noexcept              { return viewport; }

    /** The folder under the user's home that holds the library. */
    static juce::File getLibraryFolder();

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int cardHeight = 150;
    static constexpr int rowHeight = 30;
    static constexpr int itemMargin = 5;

private:
    SideInfoPanel* side;
    ProjectManager* projects;
    juce::Viewport viewport;
    juce::Component content;
    SeperatorSection separator;
    TitleSection libraryTitle { "LIBRARY", false, true };
    TitleSection vuroTitle { "VURO", true, false };
    TitleSection hostTitle { "HOST", true, false };
    juce::OwnedArray<ProjectComponent> vuroProjects;
    juce::OwnedArray<ProjectComponent> hostProjects;
    juce::TextButton newProjectButton { "New Project" };
    juce::TextButton importButton { "Import" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryPanel)
};
