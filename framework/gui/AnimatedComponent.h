#pragma once

#include "framework/gui/GenericComponentAnimator.h"

#include <utility>

namespace vantel
{

/** A JUCE control with a mouse animator. The animator starts idle: owners attach it with
    animator.setComponent (this, durationMs).
*/
template <typename ComponentType>
class AnimatedComponent : public ComponentType,
                          public GenericComponentAnimator
{
public:
    template <typename... Args>
    explicit AnimatedComponent (Args&&... args) : ComponentType (std::forward<Args> (args)...) {}
};

} // namespace vantel
