#pragma once

#include "RecordInterface.h"
#include "records_v2_v3/RecordOperationsV2V3.h"
#include "records_v4_v5/RecordOperationsV4V5.h"

/*
    Accessors that walk a layout file down to its layout: root -> Revisions ->
    first LayoutTag -> Layout. They hold handles to the trees they were built
    from and never change them; a missing part gives an invalid handle, and
    every lookup through an invalid handle gives another invalid handle.

    Each data version has its own classes (data_structure::vN::LayoutTagInterface
    and so on); they are the schema classes of those records, with these
    accessors added.
*/
namespace data_structure
{
    template <int DataVersion, const juce::Identifier& RecordName>
    struct RevisionsAccessor : RecordOperations<DataVersion, RecordName>
    {
        explicit RevisionsAccessor (const juce::ValueTree& revisions) : tree (revisions) {}

        /** The first LayoutTag child, or an invalid tree. */
        juce::ValueTree getLayoutTag() const                                     { return getLayoutTagOf (tree); }

        /** Appends a tag holding the image's layout, numbered after the tags already there. */
        void addLayoutTag (ConstPackedBytes image, const std::string& tagName, const std::string& date)
        {
            RecordOperations<DataVersion, RecordName>::appendLayoutTag (tree, image, tagName, date);
        }

        /** The first LayoutTag child of any Revisions tree, or an invalid tree (also known as getLayoutTagOf). */
        static juce::ValueTree getLayoutTag (const juce::ValueTree& revisions)   { return getLayoutTagOf (revisions); }
        static juce::ValueTree getLayoutTagOf (const juce::ValueTree& revisions) { return revisions.getChildWithName (v1::ids::LayoutTag); }

        juce::ValueTree tree;
    };

    /** Layouts of data versions 1 to 3 keep their elements in a main and an alternate half. */
    template <int DataVersion, const juce::Identifier& RecordName>
    struct SplitLayoutAccessor : RecordOperations<DataVersion, RecordName>
    {
        explicit SplitLayoutAccessor (const juce::ValueTree& layout)
            : tree (layout),
              mainLayout (layout.getChildWithName (v1::ids::MainLayout)),
              altLayout (layout.getChildWithName (v1::ids::AltLayout))
        {
        }

        juce::ValueTree tree;
        juce::ValueTree mainLayout;
        juce::ValueTree altLayout;
    };

    /** LayoutMember is a plain tree handle (versions 4 and 5) or the version's layout accessor (1 to 3). */
    template <int DataVersion, const juce::Identifier& RecordName, typename LayoutMember>
    struct LayoutTagAccessor : RecordOperations<DataVersion, RecordName>
    {
        explicit LayoutTagAccessor (const juce::ValueTree& layoutTag)
            : tree (layoutTag), layout (layoutTag.getChildWithName (v1::ids::Layout))
        {
        }

        /** The tag's Layout tree, reached the same way in every version. */
        juce::ValueTree getLayout() const
        {
            if constexpr (std::is_same_v<LayoutMember, juce::ValueTree>)
                return layout;
            else
                return layout.tree;
        }

        juce::ValueTree tree;
        LayoutMember layout;
    };

    template <int DataVersion, const juce::Identifier& RecordName, typename RevisionsMember>
    struct LayoutFileAccessor : RecordOperations<DataVersion, RecordName>
    {
        explicit LayoutFileAccessor (const juce::ValueTree& root)
            : tree (root), revisions (root.getChildWithName (v1::ids::Revisions))
        {
        }

        juce::ValueTree tree;
        RevisionsMember revisions;
    };

    /** A project with its ProjectLayouts child. */
    template <int DataVersion, const juce::Identifier& RecordName, const juce::Identifier& LayoutsName>
    struct ProjectAccessor : RecordOperations<DataVersion, RecordName>
    {
        explicit ProjectAccessor (const juce::ValueTree& project)
            : tree (project), projectLayouts (project.getChildWithName (LayoutsName))
        {
        }

        /** Puts a copy of a valid layout file into a slot; false (and no change) for an invalid one. */
        bool setLayout (const juce::ValueTree& layout, int index)
        {
            return RecordInterface<DataVersion, LayoutsName>::setLayout (projectLayouts, layout, index);
        }

        juce::ValueTree tree;
        juce::ValueTree projectLayouts;
    };

    #define VURO_DECLARE_PROJECT_ACCESSOR(N)                                                                 \
        template <> struct RecordInterface<N, v##N::ids::VuroLabProject>                                    \
            : ProjectAccessor<N, v##N::ids::VuroLabProject, v##N::ids::ProjectLayouts>                       \
        {                                                                                                    \
            using ProjectAccessor::ProjectAccessor;                                                          \
        };

    VURO_DECLARE_PROJECT_ACCESSOR (2)
    VURO_DECLARE_PROJECT_ACCESSOR (3)
    VURO_DECLARE_PROJECT_ACCESSOR (4)
    VURO_DECLARE_PROJECT_ACCESSOR (5)

    #undef VURO_DECLARE_PROJECT_ACCESSOR

    /** Declares the accessor classes of one data version's layout-file records. */
    #define VURO_DECLARE_LAYOUT_ACCESSORS(N, LayoutMember)                                                   \
        template <> struct RecordInterface<N, v##N::ids::Revisions>                                        \
            : RevisionsAccessor<N, v##N::ids::Revisions>                                                    \
        {                                                                                                   \
            using RevisionsAccessor::RevisionsAccessor;                                                     \
        };                                                                                                  \
                                                                                                            \
        template <> struct RecordInterface<N, v##N::ids::LayoutTag>                                        \
            : LayoutTagAccessor<N, v##N::ids::LayoutTag, LayoutMember>                                      \
        {                                                                                                   \
            using LayoutTagAccessor::LayoutTagAccessor;                                                     \
        };                                                                                                  \
                                                                                                            \
        template <> struct RecordInterface<N, v##N::ids::VruoLabLayout>                                    \
            : LayoutFileAccessor<N, v##N::ids::VruoLabLayout, RecordInterface<N, v##N::ids::Revisions>>     \
        {                                                                                                   \
            using LayoutFileAccessor::LayoutFileAccessor;                                                   \
        };

    #define VURO_DECLARE_SPLIT_LAYOUT_ACCESSOR(N)                                                           \
        template <> struct RecordInterface<N, v##N::ids::Layout> : SplitLayoutAccessor<N, v##N::ids::Layout> \
        {                                                                                                   \
            using SplitLayoutAccessor::SplitLayoutAccessor;                                                 \
        };

    VURO_DECLARE_SPLIT_LAYOUT_ACCESSOR (1)
    VURO_DECLARE_SPLIT_LAYOUT_ACCESSOR (2)
    VURO_DECLARE_SPLIT_LAYOUT_ACCESSOR (3)

    namespace v1 { using LayoutInterface = RecordInterface<1, ids::Layout>; }
    namespace v2 { using LayoutInterface = RecordInterface<2, ids::Layout>; }
    namespace v3 { using LayoutInterface = RecordInterface<3, ids::Layout>; }

    VURO_DECLARE_LAYOUT_ACCESSORS (1, v1::LayoutInterface)
    VURO_DECLARE_LAYOUT_ACCESSORS (2, v2::LayoutInterface)
    VURO_DECLARE_LAYOUT_ACCESSORS (3, v3::LayoutInterface)
    VURO_DECLARE_LAYOUT_ACCESSORS (4, juce::ValueTree)
    VURO_DECLARE_LAYOUT_ACCESSORS (5, juce::ValueTree)

    #undef VURO_DECLARE_LAYOUT_ACCESSORS
    #undef VURO_DECLARE_SPLIT_LAYOUT_ACCESSOR
}
