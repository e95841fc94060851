/*
 * Tests how a POSIX locale name becomes a language code, with the encoding and modifier dropped
 * and the underscore turned into a hyphen. It also tests that the display language comes from
 * LC_ALL, then LC_MESSAGES, then LANG, with an empty variable passed over, and that the process
 * locale is left unchanged.
 */
#include "platform/locale/PosixSystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <clocale>
#include <optional>

using vantel::PosixSystemLanguage;

namespace
{
    /** Sets the locale variables for one test and puts the old values back. */
    class LocaleEnvironment
    {
    public:
        // Saves each variable in the order of names, with an unset one kept as nullopt, so the
        // destructor can restore them by index.
        LocaleEnvironment()
        {
            for (auto* name : names)
            {
                const auto* v = std::getenv (name);
                saved.push_back (v != nullptr ? std::optional<std::string> (v) : std::nullopt);
            }
        }

        ~LocaleEnvironment()
        {
            for (size_t i = 0; i < saved.size(); ++i)
                set (names[i], saved[i] ? saved[i]->c_str() : nullptr);
        }

        // nullptr unsets the variable; any other value, even an empty one, overwrites it.
        static void set (const char* name, const char* value)
        {
            if (value != nullptr)
                ::setenv (name, value, 1);
            else
                ::unsetenv (name);
        }

        static constexpr const char* names[] = { "LC_ALL", "LC_MESSAGES", "LANG" };

    private:
        std::vector<std::optional<std::string>> saved;
    };
}

TEST (PosixSystemLanguage, LocaleNamesBecomeCodes)
{
    struct Case { const char* name; const char* code; };

    // "C", "C.UTF-8" and "POSIX" name no language, so they give an empty code, as an empty name
    // does.
    for (auto c : { Case { "fr_FR.UTF-8",      "fr-FR" },
                    Case { "de_DE@euro",       "de-DE" },
                    Case { "pt_BR.utf8@latin", "pt-BR" },
                    Case { "es",               "es" },
                    Case { "C",                "" },
                    Case { "C.UTF-8",          "" },
                    Case { "POSIX",            "" },
                    Case { "",                 "" } })
        EXPECT_EQ (PosixSystemLanguage::fromLocaleName (c.name), c.code) << c.name;
}

TEST (PosixSystemLanguage, TheFirstSetVariableDecides)
{
    struct Case { const char* all; const char* messages; const char* lang; const char* code; };

    // A set LC_ALL of "C" decides by itself and gives no code, even with LC_MESSAGES set.
    for (auto c : { Case { "fr_FR.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8", "fr-FR" },
                    Case { nullptr,       "de_DE.UTF-8", "es_ES.UTF-8", "de-DE" },
                    Case { "",            "",            "es_ES.UTF-8", "es-ES" },
                    Case { "C",           "de_DE.UTF-8", "es_ES.UTF-8", "" },
                    Case { nullptr,       nullptr,       nullptr,       "" } })
    {
        // Made before the sets, so each case's variables are put back when the loop turns.
        LocaleEnvironment environment;
        LocaleEnvironment::set ("LC_ALL", c.all);
        LocaleEnvironment::set ("LC_MESSAGES", c.messages);
        LocaleEnvironment::set ("LANG", c.lang);

        // Copied into a string because a later setlocale call may overwrite the text it returned.
        const std::string localeBefore = std::setlocale (LC_ALL, nullptr);
        EXPECT_EQ (PosixSystemLanguage().getDisplayLanguage(), c.code);
        EXPECT_EQ (std::setlocale (LC_ALL, nullptr), localeBefore);   // the process locale is untouched
    }
}
