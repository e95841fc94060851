#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>

namespace movra_test
{

/** How many weak references to lf exist, the number juce::LookAndFeel's destructor checks
    (none, or only the application framework's default holding it).

    The count is private to the look-and-feel; a probe reference reads it from the shared
    pointer that every reference holds, less the look-and-feel's own and the probe's.
*/
inline int countWeakReferences (juce::LookAndFeel& lf)
{
    using Reference = juce::WeakReference<juce::LookAndFeel>;
    static_assert (sizeof (Reference) == sizeof (Reference::SharedPointer*),
                   "a weak reference is one pointer to its shared pointer");

    const Reference probe (&lf);
    Reference::SharedPointer* shared = nullptr;
    std::memcpy (&shared, &probe, sizeof (shared));
    // A probe of a live object always holds one; -1 would fail every check built on the count.
    return shared != nullptr ? shared->getReferenceCount() - 2 : -1;
}

/** Whether deleting lf now would raise juce::LookAndFeel's "still in use" assertion. */
inline bool wouldAssertOnDeletion (juce::LookAndFeel& lf)
{
    const int references = countWeakReferences (lf);
    return ! (references == 0 || (references == 1 && &lf == &juce::LookAndFeel::getDefaultLookAndFeel()));
}

/** A look-and-feel that records, as it is destroyed, whether JUCE would have asserted. */
template <typename LookAndFeelType>
class CheckedLookAndFeel : public LookAndFeelType
{
public:
    explicit CheckedLookAndFeel (bool& assertedFlag) : asserted (assertedFlag) {}
    ~CheckedLookAndFeel() override    { asserted = wouldAssertOnDeletion (*this); }

private:
    bool& asserted;
};

} // namespace movra_test
