#pragma once

#include <gtest/gtest.h>

namespace movra_test
{

/** Removes the translation table a test installed once the test ends. The table is the process's
    (the last language installed applies everywhere), so without this a test would read the
    texts of whatever product an earlier test of the same process installed, where a process of
    its own starts with none. */
class TranslationReset : public ::testing::EmptyTestEventListener
{
public:
    void OnTestEnd (const ::testing::TestInfo&) override;
};

} // namespace movra_test
