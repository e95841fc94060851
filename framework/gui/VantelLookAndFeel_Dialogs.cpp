#include "framework/gui/VantelLookAndFeel.h"

#include "framework/gui/VantelLookAndFeelHelpers.h"

namespace vantel
{

namespace
{
    using juce::roundToInt;
    using namespace VantelLookAndFeelHelpers;
}

//==============================================================================
// Pages and dialogs

void VantelLookAndFeel::layoutAboutComponent (AboutComponent& page, juce::Label& titleLabel, juce::Component&,
                                              juce::Button& firstButton, juce::Button& secondButton,
                                              juce::Button& thirdButton, juce::Label& bottomLabel)
{
    const int W = page.getWidth();
    const int H = page.getHeight();
    const int c = roundToInt (0.0286f * (float) W);
    const int d = roundToInt (0.08f * (float) H);
    const int f = juce::jmin (H - 2 * d, roundToInt (0.24f * (float) H));

    titleLabel.setBounds (c, d, W - 2 * c, H - 2 * d - f);
    titleLabel.setFont (titleLabel.getFont().withHeight ((float) f / 3.0f));

    const int l = juce::jmin (f, roundToInt (0.05f * (float) H));
    bottomLabel.setBounds (c, H - d - l, W - 2 * c, l);
    bottomLabel.setFont (bottomLabel.getFont().withHeight ((float) roundToInt (0.9f * (float) l)));

    const int s = roundToInt (0.1f * (float) H);
    const int gap = juce::jmin (f - l, roundToInt (0.02f * (float) H));
    int y = titleLabel.getBottom() + gap;
    const int below = H - d - l - y;

    if (below < s)
        y -= (s - below) / 2;

    const int rowX = c + (W - 2 * c - 4 * s) / 2;
    thirdButton.setBounds (rowX, y, s, s);
    firstButton.setBounds (rowX + s + s / 2, y, s, s);
    secondButton.setBounds (rowX + 2 * (s + s / 2), y, s, s);
}

void VantelLookAndFeel::layoutPreferencesComponent (PreferencesComponent& page, juce::Component& pageList,
                                                    int numPages, juce::Component* selectedPage)
{
    const float W = (float) page.getWidth();
    const float H = (float) page.getHeight();

    pageList.setBounds (0, roundToInt (0.12f * H), roundToInt (0.3f * W), roundToInt (0.096f * H) * numPages);

    if (selectedPage != nullptr)
        selectedPage->setBounds (roundToInt (0.3f * W), 0, roundToInt (0.7f * W), page.getHeight());
}

void VantelLookAndFeel::layoutSavePresetForm (SavePresetComponent& form, juce::Label& nameLabel,
                                              juce::TextEditor& nameField, juce::Label& authorLabel,
                                              juce::TextEditor& authorField, juce::Label& descriptionLabel,
                                              juce::TextEditor& descriptionField, juce::Button& newBankButton,
                                              juce::Button& saveButton, juce::Button& cancelButton,
                                              juce::Label& bankLabel, juce::Component& bankTree)
{
    const int W = form.getWidth();
    const int H = form.getHeight();

    const int f = roundToInt (0.0167f * (float) H);
    const int g = roundToInt (0.0267f * (float) H);
    const int fh = roundToInt (0.073f * (float) H);
    const int bh = roundToInt (0.087f * (float) H);
    const int x1 = roundToInt (0.011f * (float) W);
    const int z = roundToInt (0.0178f * (float) W);
    const int half = roundToInt (0.5f * (float) W);
    const int l = half - 2 * z;
    const int m = 3 * f;
    const int o = 2 * (g + m) + fh + 1;

    nameLabel.setBounds (x1, g, l, m);
    nameField.setBounds (z, g + m + 1, l, fh);
    bankLabel.setBounds (x1, fh + 2 * g + m, l, m);
    bankTree.setBounds (z, o, l, H - o - 8 * f);

    if (auto* tree = dynamic_cast<juce::FileTreeComponent*> (&bankTree))
    {
        if (tree->getItemHeight() != roundToInt (1.5f * (float) m))
            tree->setItemHeight (roundToInt (1.5f * (float) m));
    }
    else
    {
        for (auto* child : bankTree.getChildren())
            if (auto* childTree = dynamic_cast<juce::FileTreeComponent*> (child))
                if (childTree->getItemHeight() != roundToInt (1.5f * (float) m))
                    childTree->setItemHeight (roundToInt (1.5f * (float) m));
    }

    authorLabel.setBounds (half + x1, g, l, m);
    authorField.setBounds (half + z, g + m + 1, l, fh);
    descriptionLabel.setBounds (half + x1, fh + 2 * g + m, l, m);
    descriptionField.setBounds (half + z, o, l, H - o - 8 * f);

    for (auto* label : { &nameLabel, &bankLabel, &authorLabel, &descriptionLabel })
        applyPlainFont (*label, (float) m);

    for (auto* field : { &nameField, &authorField, &descriptionField })
        applyPlainFont (*field, (float) m);

    const int treeBottom = bankTree.getBottom();
    const int y = treeBottom + g;
    const int height = juce::jmax (0, H - treeBottom - 2 * g);

    int room = juce::jmax (0, W - 2 * z);
    const int saveWidth = juce::jmin (room, textButtonWidthFor (*this, saveButton, bh));
    room -= saveWidth;
    saveButton.setBounds (W - z - saveWidth, y, saveWidth, height);

    const int gap = juce::jmin (room, z / 2);
    room -= gap;
    const int cancelWidth = juce::jmin (room, textButtonWidthFor (*this, cancelButton, bh));
    room -= cancelWidth;
    cancelButton.setBounds (saveButton.getX() - gap - cancelWidth, y, cancelWidth, height);

    const int newBankWidth = juce::jmin (room, textButtonWidthFor (*this, newBankButton, bh));
    newBankButton.setBounds (z, y, newBankWidth, height);
}

void VantelLookAndFeel::layoutPresetExistsPanel (SavePresetComponent& form, juce::Label& firstLabel,
                                                 juce::Label& secondLabel, juce::Button& cancelButton,
                                                 juce::Button& replaceButton)
{
    const float W = (float) form.getWidth();
    const float H = (float) form.getHeight();
    const int c = roundToInt (0.08f * H);
    const int f = roundToInt (0.267f * H);
    const int g = roundToInt (0.0178f * W);

    firstLabel.setBounds (0, 2 * c, form.getWidth(), c);
    secondLabel.setBounds (0, f, form.getWidth(), c);
    firstLabel.setFont (firstLabel.getFont().withHeight (0.9f * (float) c));
    secondLabel.setFont (secondLabel.getFont().withHeight (0.9f * (float) c));

    const int y = roundToInt (0.5f * H);
    const int middle = roundToInt (0.5f * W);
    const int cancelWidth = textButtonWidthFor (*this, cancelButton, 26);
    const int replaceWidth = textButtonWidthFor (*this, replaceButton, 26);
    cancelButton.setBounds (middle - g - cancelWidth, y, cancelWidth, 26);
    replaceButton.setBounds (middle + g, y, replaceWidth, 26);
}

void VantelLookAndFeel::layoutNoBankSelectedPanel (SavePresetComponent& form, juce::Label& firstLabel,
                                                   juce::Label& secondLabel, juce::Button& okButton)
{
    const int W = form.getWidth();
    const float H = (float) form.getHeight();
    const int c = roundToInt (0.022f * (float) W);
    const int e = roundToInt (0.053f * H);
    const int f = roundToInt (0.08f * H);

    firstLabel.setBounds (c, 2 * f, W - c, e);
    firstLabel.setFont (firstLabel.getFont().withHeight (0.9f * (float) e));
    secondLabel.setBounds (4 * c, roundToInt (0.267f * H), W - 8 * c, 2 * e);
    secondLabel.setFont (secondLabel.getFont().withHeight (1.8f * (float) e));
    okButton.setBounds (roundToInt (0.5f * (float) W) - 3 * c, roundToInt (0.7f * H), 6 * c, f);
}

void VantelLookAndFeel::layoutMessagePanel (SavePresetComponent& form, juce::Label& headline,
                                            juce::Label& explanation, juce::Button& okButton)
{
    const int W = form.getWidth();
    const float H = (float) form.getHeight();
    const int c = roundToInt (0.08f * H);
    const int k = roundToInt (0.022f * (float) W);
    const int buttonY = roundToInt (0.7f * H);

    headline.setBounds (0, 2 * c, W, c);
    headline.setFont (headline.getFont().withHeight (0.9f * (float) c));
    okButton.setBounds (roundToInt (0.5f * (float) W) - 3 * k, buttonY, 6 * k, c);

    const int top = roundToInt (0.267f * H);
    explanation.setBounds (4 * k, top, juce::jmax (0, W - 8 * k), juce::jmax (0, buttonY - c / 2 - top));

    // The explanation's lines are a little smaller than the headline as this look-and-feel
    // draws it. A look-and-feel that sizes label texts by the label's height reads the scale.
    const float lineHeight = 0.85f * getLabelFont (headline).getHeight();
    explanation.setFont (explanation.getFont().withHeight (lineHeight));
    explanation.getProperties().remove ("fontScale");
    const float natural = getLabelFont (explanation).getHeight();

    if (natural > lineHeight)
        explanation.getProperties().set ("fontScale", lineHeight / natural);
}

int VantelLookAndFeel::getCreateBankPanelHeight (SavePresetComponent& form)
{
    return roundToInt (0.127f * (float) form.getHeight());
}

void VantelLookAndFeel::layoutConfirmDialogComponent (ConfirmDialogComponent& dialog, juce::Label& messageLabel,
                                                      juce::TextButton& cancelButton, juce::TextButton& confirmButton)
{
    const int W = dialog.getWidth();
    const int H = dialog.getHeight();

    const int m = roundToInt (0.02f * (float) W);
    const int d = juce::jmax (0, W - 2 * m);
    const int e = H - m < 1 ? 0 : (H - m) / 3;

    const int bh = roundToInt (0.25f * (float) H);
    messageLabel.setBounds (m, m, d, e);

    // A message that one line cannot hold even squeezed (a translation) gets the size at which
    // the label wraps it onto two.
    juce::Font font (0.75f * (float) bh);
    const auto squeeze = messageLabel.getMinimumHorizontalScale() > 0.0f ? messageLabel.getMinimumHorizontalScale()
                                                                         : juce::Font::getDefaultMinimumHorizontalScaleFactor();
    const auto textArea = messageLabel.getBorderSize().subtractedFrom (messageLabel.getLocalBounds());

    if (font.getStringWidthFloat (messageLabel.getText()) * squeeze > (float) textArea.getWidth())
        font.setHeight (juce::jmin (font.getHeight(), 0.5f * (float) textArea.getHeight()));

    messageLabel.setFont (font);

    const int cancelWidth = getTextButtonWidthToFitText (cancelButton, bh);
    const int confirmWidth = getTextButtonWidthToFitText (confirmButton, bh);

    const int y = 2 * e - bh / 2;
    const int u = (int) (0.067f * (float) d);
    const int x0 = d / 2 - roundToInt ((float) (u + cancelWidth + confirmWidth) / 2.0f);

    cancelButton.setBounds (x0, y, cancelWidth, bh);
    confirmButton.setBounds (x0 + cancelWidth + u, y, confirmWidth, bh);
}

} // namespace vantel
