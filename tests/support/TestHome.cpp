#include "TestHome.h"

#include <cstdlib>
#include <random>
#include <string>

namespace movra_test
{

namespace
{
    // Each names a folder of its own name. XDG_DATA_DIRS is a list: the test's one shared-data
    // folder is all of it.
    const std::vector<const char*> folderVariables { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                                     "XDG_CACHE_HOME", "XDG_STATE_HOME" };

    std::filesystem::path makeProcessFolder()
    {
        std::random_device rd;
        const auto folder = std::filesystem::temp_directory_path()
                          / ("movra-test-" + std::to_string (rd()) + "-" + std::to_string (rd()));
        std::filesystem::create_directories (folder);
        return folder;
    }
}

TestHome::TestHome()
    : processFolder (makeProcessFolder())
{
    makeHomeAt (processFolder / "outside");
}

TestHome::~TestHome()
{
    std::error_code ec;
    std::filesystem::remove_all (processFolder, ec);
}

const std::vector<const char*>& TestHome::variables()
{
    return folderVariables;
}

void TestHome::makeHomeAt (const std::filesystem::path& folder)
{
    for (auto* variable : folderVariables)
    {
        const auto path = folder / variable;
        std::filesystem::create_directories (path);
        ::setenv (variable, path.c_str(), 1);
    }
}

void TestHome::OnTestStart (const ::testing::TestInfo&)
{
    // A number a process never gives twice, so a repeated test gets a new home too.
    testFolder = processFolder / ("test-" + std::to_string (++testsStarted));
    makeHomeAt (testFolder);
}

void TestHome::OnTestEnd (const ::testing::TestInfo&)
{
    makeHomeAt (processFolder / "outside");

    std::error_code ec;
    std::filesystem::remove_all (testFolder, ec);
    testFolder.clear();
}

} // namespace movra_test
