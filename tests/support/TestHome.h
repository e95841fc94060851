#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace movra_test
{

/** Gives every test a home of its own, whatever runs it (ctest's one test a process, a filter,
    --gtest_repeat): before each test HOME and the XDG folders (configuration, data, shared data,
    cache, state) name new empty folders, which are removed after the test. Outside the tests
    (before the first, between two, at the end) they name a home of the process, so that code
    running there never writes into a test's folders. Everything lives in one temporary folder of
    the process, removed when this object is.

    Install one with the test framework's listeners before the tests run; it owns nothing of the
    test framework. */
class TestHome : public ::testing::EmptyTestEventListener
{
public:
    TestHome();
    ~TestHome() override;

    void OnTestStart (const ::testing::TestInfo&) override;
    void OnTestEnd (const ::testing::TestInfo&) override;

    /** The environment variables that name a test's folders, HOME first. */
    static const std::vector<const char*>& variables();

private:
    static void makeHomeAt (const std::filesystem::path& folder);

    std::filesystem::path processFolder;
    std::filesystem::path testFolder;
    int testsStarted = 0;
};

} // namespace movra_test
