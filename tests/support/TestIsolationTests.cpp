// The test program itself, run with pairs of probe tests in one process, twice over: the second
// probe of a pair finds nothing of what the first one left (files in its folders, an installed
// translation table).
#include "TestHome.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace
{
    constexpr const char* probeVariable = "MOVRA_TEST_ISOLATION_PROBE";

    juce::File folderOf (const char* variable)
    {
        const auto* value = std::getenv (variable);
        return value != nullptr ? juce::File (juce::String::fromUTF8 (value)) : juce::File();
    }

    // What the first folder probe filled, for the second to look for.
    std::map<std::string, juce::File>& filledFolders()
    {
        static std::map<std::string, juce::File> folders;
        return folders;
    }

    void fillFolders()
    {
        filledFolders().clear();

        for (auto* variable : movra_test::TestHome::variables())
        {
            const auto folder = folderOf (variable);
            ASSERT_TRUE (folder.isDirectory()) << variable;
            ASSERT_TRUE (folder.getChildFile ("left-behind/Movra.settings").create()) << variable;
            filledFolders()[variable] = folder;
        }
    }

    void expectNewEmptyFolders()
    {
        ASSERT_EQ (filledFolders().size(), movra_test::TestHome::variables().size());

        for (auto* variable : movra_test::TestHome::variables())
        {
            const auto folder = folderOf (variable);
            const auto before = filledFolders()[variable];

            EXPECT_TRUE (folder.isDirectory()) << variable;
            EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << variable;
            EXPECT_NE (folder.getFullPathName(), before.getFullPathName()) << variable;
            EXPECT_FALSE (before.exists()) << variable << ": " << before.getFullPathName();
        }
    }

    void installTranslation()
    {
        juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings ("language: Probe\n\"Delete Preset\" = \"Delete\"\n", false));
        ASSERT_EQ (TRANS ("Delete Preset"), "Delete");
    }

    void expectNoTranslation()
    {
        EXPECT_EQ (juce::LocalisedStrings::getCurrentMappings(), nullptr);
        EXPECT_EQ (TRANS ("Delete Preset"), "Delete Preset");
    }

    template <void (*body)()>
    class Probe : public ::testing::Test
    {
    public:
        void TestBody() override    { body(); }
    };

    template <void (*body)()>
    void registerProbe (const char* suite, const char* name)
    {
        ::testing::RegisterTest (suite, name, nullptr, nullptr, __FILE__, __LINE__,
                                 [] () -> ::testing::Test* { return new Probe<body>(); });
    }

    // The probes exist only in the programs the tests below start, in the order given here.
    const bool probesRegistered = []
    {
        if (std::getenv (probeVariable) == nullptr)
            return false;

        registerProbe<fillFolders> ("FolderProbe", "FillsItsFolders");
        registerProbe<expectNewEmptyFolders> ("FolderProbe", "FindsItsFoldersNewAndEmpty");
        registerProbe<installTranslation> ("TranslationProbe", "InstallsATranslation");
        registerProbe<expectNoTranslation> ("TranslationProbe", "FindsNoTranslation");
        return true;
    }();

    // Runs this program's probes of a suite twice over in one process; every probe must pass
    // in both rounds.
    void expectProbesPassInOneProcess (const juce::String& suite, const juce::StringArray& probes)
    {
        juce::ignoreUnused (probesRegistered);

        const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
        juce::ChildProcess child;
        ASSERT_TRUE (child.start (juce::StringArray { "/usr/bin/env", juce::String (probeVariable) + "=1", program,
                                                      "--gtest_filter=" + suite + ".*", "--gtest_repeat=2" }));

        // A generous deadline: the program starts JUCE, and a loaded machine is slow.
        ASSERT_TRUE (child.waitForProcessToFinish (240000));
        const auto output = child.readAllProcessOutput();

        EXPECT_EQ (child.getExitCode(), 0u) << output;

        for (const auto& probe : probes)
        {
            const auto passed = "[       OK ] " + suite + "." + probe;
            const auto first = output.indexOf (passed);
            EXPECT_GE (first, 0) << passed << "\n" << output;
            EXPECT_GE (output.indexOf (first + 1, passed), 0) << passed << "\n" << output;
        }
    }
}

TEST (TestIsolation, EveryTestOfOneProcessStartsInEmptyFoldersOfItsOwn)
{
    expectProbesPassInOneProcess ("FolderProbe", { "FillsItsFolders", "FindsItsFoldersNewAndEmpty" });
}

TEST (TestIsolation, NoTestOfOneProcessSeesTheTranslationsOfAnEarlierOne)
{
    expectProbesPassInOneProcess ("TranslationProbe", { "InstallsATranslation", "FindsNoTranslation" });
}
