#include "SystemLanguage.h"
#include "PosixSystemLanguage.h"

namespace vantel
{

namespace
{
    std::atomic<const SystemLanguage*> overrideLanguage { nullptr };
}

const SystemLanguage& SystemLanguage::getInstance()
{
    if (auto* replacement = overrideLanguage.load())
        return *replacement;

    static const PosixSystemLanguage platformLanguage;
    return platformLanguage;
}

SystemLanguage::ScopedOverride::ScopedOverride (const SystemLanguage& replacement)
    : previous (overrideLanguage.exchange (&replacement))
{
}

SystemLanguage::ScopedOverride::~ScopedOverride()
{
    overrideLanguage.store (previous);
}

} // namespace vantel
