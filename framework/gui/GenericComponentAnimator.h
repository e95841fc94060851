#pragma once

#include "framework/gui/ComponentMouseAnimator.h"

namespace vantel
{

/** A mix-in that gives a component a mouse animator; look-and-feels find it with a dynamic
    cast from the component.
*/
class GenericComponentAnimator
{
public:
    virtual ~GenericComponentAnimator() = default;

    ComponentMouseAnimator animator;
};

} // namespace vantel
