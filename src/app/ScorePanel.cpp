// The score panel and the player's name: three layouts chosen by two check marks, and the name editor.
#include "app/Unit1.h"

#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/VirtualKeys.h"

namespace {
void place(TLabel* label, int left, int top) { label->move(left, top); }
// A number on the caption's line stands at `left`, or further right when a longer caption (in another language)
// would otherwise touch it.
void placeAfter(TLabel* label, const TLabel* caption, int left, int top)
{
    label->move(std::max(left, caption->x() + caption->width() + 4), top);
}
} // namespace

void TForm1::HideEditor(bool showName)
{
    // Never opened, the editor and its button have not been made: nothing to hide.
    const bool hadFocus = (EditMeno.made() && EditMeno->hasFocus()) || (btnMeno.made() && btnMeno->hasFocus());
    setFocusProxy(nullptr);
    if (EditMeno.made())
        EditMeno->hide();
    if (btnMeno.made())
        btnMeno->hide();
    lblMeno->setVisible(showName);
    // The arrow keys belong to the frog again once the editor is gone.
    if (hadFocus || !focusWidget() || focusWidget()->isHidden())
        setFocus(Qt::OtherFocusReason);
}

void TForm1::BocpanelClick()
{
    if (Bocpanel->Checked()) {
        if (Zadatmeno->Checked() && lblMeno->Caption().isEmpty())
            Zadatmeno->setChecked(false);
        place(lblNadpisBody, 5, 580);
        placeAfter(lblBody, lblNadpisBody, 55, 580);
        place(lblNadpisZivoty, 480, 580);
        placeAfter(lblZivoty, lblNadpisZivoty, 540, 580);
        lblNadpisMeno->hide();
        HideEditor(false);
    } else {
        int offset;
        if (Zadatmeno->Checked()) {
            lblNadpisMeno->show();
            lblMeno->show();
            offset = 0;
        } else {
            lblNadpisMeno->hide();
            HideEditor(false);
            offset = 56;
        }
        place(lblNadpisBody, 592, 56 - offset);
        place(lblBody, 600, 80 - offset);
        place(lblNadpisZivoty, 592, 112 - offset);
        place(lblZivoty, 600, 136 - offset);
    }
    Bocpanel->setChecked(!Bocpanel->Checked());
    FitToControls();
    UlozNastavenia();
}

void TForm1::ZadatmenoClick()
{
    if (Bocpanel->Checked()) {
        Zadatmeno->setChecked(!Zadatmeno->Checked());
        if (Zadatmeno->Checked()) {
            place(lblNadpisBody, 592, 56);
            place(lblBody, 600, 80);
            place(lblNadpisZivoty, 592, 112);
            place(lblZivoty, 600, 136);
            lblNadpisMeno->show();
            lblMeno->show();
            FitToControls();
            lblNadpisMenoClick();
        } else {
            lblNadpisMeno->hide();
            HideEditor(false);
            place(lblNadpisBody, 592, 0);
            place(lblBody, 600, 24);
            place(lblNadpisZivoty, 592, 56);
            place(lblZivoty, 600, 80);
            FitToControls();
        }
    } else {
        const QString name = platform::dialogs().inputBox(tr("Zadanie mena"),
                                                          tr("Zadajte prosím svoje meno:"),
                                                          lblMeno->Caption(), 255);
        lblMeno->setCaption(name);
        Zadatmeno->setChecked(true);
        FitToControls();
    }
    UlozNastavenia();
}

void TForm1::lblNadpisMenoClick()
{
    lblMeno->hide();
    EditMeno->show();
    EditMeno->Open(lblMeno->Caption());
    EditMeno->setFocus(Qt::OtherFocusReason);
    PrepareNameButton();
    // While the editor is open the keyboard stays in it: whatever gives the window the focus (a click on
    // the board or the panel, a closing dialog) gives it to the edit box.
    setFocusProxy(EditMeno);
    btnMeno->show();
    FitToControls();
}

void TForm1::EditMenoDblClick()
{
    const QString name = EditMeno->text();
    HideEditor(true);
    lblMeno->setCaption(name);
    FitToControls();
    UlozNastavenia();
}

void TForm1::EditMenoKeyDown(int Key)
{
    if (Key == platform::VK_ESCAPE_KEY) {
        HideEditor(true);
        FitToControls();
    }
}
