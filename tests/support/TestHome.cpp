#include "TestHome.h"

#include <cstdlib>
#include <random>
#include <string>

namespace movra_test
{

namespace
{
    struct Folder { const char* variable; const char* name; };

    // XDG_DATA_DIRS is a list: the test's one shared-data folder is all of it.
    constexpr Folder folders[] = {
        { "HOME", "home" },
        { "XDG_CONFIG_HOME", "config" },
        { "XDG_DATA_HOME", "data" },
        { "XDG_DATA_DIRS", "shared" },
        { "XDG_CACHE_HOME", "cache" },
        { "XDG_STATE_HOME", "state" },
    };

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
    static const std::vector<const char*> names = []
    {
        std::vector<const char*> list;

        for (const auto& f : folders)
            list.push_back (f.variable);

        return list;
    }();

    return names;
}

void TestHome::makeHomeAt (const std::filesystem::path& folder)
{
    for (const auto& f : folders)
    {
        const auto path = folder / f.name;
        std::filesystem::create_directories (path);
        ::setenv (f.variable, path.c_str(), 1);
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
