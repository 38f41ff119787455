// Saving a project of eight full layouts and opening it again the way the
// editor does (the XML written through a temporary file; read back with its
// markup checked, validated, rebuilt through the device image and made the
// open project), against a plain juce::XmlElement write and parse of the same
// tree. Reading the same project document from memory into a tree is set
// against the framework's parse and conversion of the same bytes.

#include "FullLayout.h"
#include "RatioReporter.h"

#include "project/DocumentFiles.h"
#include "project/ProjectManager.h"

#include <vector>

namespace
{
    using namespace data_structure;

    struct ProjectFile
    {
        ProjectFile()
        {
            auto xml = full_layout::fullProject().createXml();
            xml->writeTo (file);
        }

        ~ProjectFile()  { file.deleteFile(); }

        juce::File file { juce::File::createTempFile (".vuproj") };
    };

    void BM_SaveAndOpenProject (benchmark::State& state)
    {
        ProjectFile projectFile;
        ProjectManager manager (nullptr, nullptr);

        if (! manager.loadProject (projectFile.file))
            state.SkipWithError ("the benchmark's project does not open");

        for (auto _ : state)
        {
            const bool saved = manager.saveProjectToFile();
            const bool opened = manager.loadProject (projectFile.file);
            benchmark::DoNotOptimize (saved && opened);
        }
    }

    void BM_PlainXmlWriteAndParse (benchmark::State& state)
    {
        ProjectFile projectFile;
        const auto project = full_layout::fullProject();

        for (auto _ : state)
        {
            const auto xml = project.createXml();
            xml->writeTo (projectFile.file);
            const auto parsed = juce::parseXML (projectFile.file);
            benchmark::DoNotOptimize (parsed.get());
        }
    }

    std::string projectDocument()
    {
        return full_layout::fullProject().createXml()->toString().toStdString();
    }

    /**
        Reading ends when the tree is there: what the reader is given it keeps.
        Both reads let go of the previous iteration's tree outside the timing.
    */
    void letGoUntimed (benchmark::State& state, juce::ValueTree& tree)
    {
        state.PauseTiming();
        tree = {};
        state.ResumeTiming();
    }

    void BM_ReadProjectDocument (benchmark::State& state)
    {
        const auto text = projectDocument();

        juce::ValueTree tree;

        for (auto _ : state)
        {
            letGoUntimed (state, tree);
            const auto result = document_files::parseTree (text.data(), text.size(), tree);

            if (result.failed())
                state.SkipWithError ("the project document does not read");

            benchmark::DoNotOptimize (tree.getNumChildren());
        }
    }

    void BM_FrameworkParseAndFromXml (benchmark::State& state)
    {
        const auto text = projectDocument();

        juce::ValueTree tree;

        for (auto _ : state)
        {
            letGoUntimed (state, tree);
            tree = juce::ValueTree::fromXml (*juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size())));
            benchmark::DoNotOptimize (tree.getNumChildren());
        }
    }
}

BENCHMARK (BM_ReadProjectDocument)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_FrameworkParseAndFromXml)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SaveAndOpenProject)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PlainXmlWriteAndParse)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return runBenchmarksWithRatios (argc, argv, { { "BM_ReadProjectDocument", "BM_FrameworkParseAndFromXml" },
                                                  { "BM_SaveAndOpenProject", "BM_PlainXmlWriteAndParse" } });
}
