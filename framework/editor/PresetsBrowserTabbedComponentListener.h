#pragma once

namespace vantel
{

class PresetsBrowserTabbedComponent;

/** Hears the presets browser change its current tab. */
class PresetsBrowserTabbedComponentListener
{
public:
    virtual ~PresetsBrowserTabbedComponentListener() = default;
    virtual void presetsBrowserTabChanged (PresetsBrowserTabbedComponent* browser) = 0;
};

} // namespace vantel
