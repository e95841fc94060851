#pragma once

#include "framework/gui/DisplayTextComponent.h"

namespace vantel
{

/** The update notice: over a dimmed editor, a panel headed "A new version is available:" with
    the change log and the buttons "proceed to download page" and "close".

    The download button opens the product's download page (through the system shell, when the
    address is not empty); either button tells the listeners, and the editor hides the notice.
*/
class UpdateChangeLogComponent : public juce::Component,
                                 public juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void updateChangeLogClosed (UpdateChangeLogComponent* notice, bool downloadPressed, bool closePressed) = 0;
    };

    UpdateChangeLogComponent();
    ~UpdateChangeLogComponent() override;

    /** Replaces the change log without a change notification. */
    void setChangeLog (const juce::String& changeLog);
    juce::String getChangeLog() const                       { return changeLogView.editor.getText(); }

    void setDownloadUrl (const juce::String& address);
    const juce::URL& getDownloadUrl() const noexcept        { return downloadUrl; }

    void addListener (Listener* l)                          { listeners.add (l); }
    void removeListener (Listener* l)                       { listeners.remove (l); }

    /** The panel in the component's coordinates (whole pixels but for its width). */
    juce::Rectangle<float> getPanelBounds() const;

    juce::Label& getTitleLabel() noexcept                   { return titleLabel; }
    juce::TextButton& getDownloadButton() noexcept          { return downloadButton; }
    juce::TextButton& getCloseButton() noexcept             { return closeButton; }
    DisplayTextComponent& getChangeLogView() noexcept       { return changeLogView; }

    //==============================================================================
    void buttonClicked (juce::Button*) override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void colourChanged() override;
    void lookAndFeelChanged() override;

private:
    juce::ListenerList<Listener> listeners;
    const juce::Rectangle<float> panelArea { 0.22f, 0.25f, 0.56f, 0.5f };
    juce::Label titleLabel;
    juce::TextButton downloadButton, closeButton;
    DisplayTextComponent changeLogView;
    juce::URL downloadUrl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateChangeLogComponent)
};

} // namespace vantel
