#pragma once

namespace vantel
{

class SavePresetComponent;

/** Hears the save-preset form ask to be closed (after a save, or on cancel). */
class SavePresetComponentListener
{
public:
    virtual ~SavePresetComponentListener() = default;
    virtual void savePresetComponentClosed (SavePresetComponent* form) = 0;
};

} // namespace vantel
