#pragma once

#include <cstdlib>
#include <string>

namespace movra_test
{

/** Sets an environment variable (or removes it, for a null value) for one scope, then puts the
    old value back. */
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* variableName, const char* value) : name (variableName)
    {
        if (const auto* old = std::getenv (name))
        {
            previous = old;
            hadValue = true;
        }

        set (name, value);
    }

    ~ScopedEnvironmentVariable()
    {
        set (name, hadValue ? previous.c_str() : nullptr);
    }

    static void set (const char* variableName, const char* value)
    {
        if (value != nullptr)
            ::setenv (variableName, value, 1);
        else
            ::unsetenv (variableName);
    }

private:
    const char* name;
    std::string previous;
    bool hadValue = false;
};

} // namespace movra_test
