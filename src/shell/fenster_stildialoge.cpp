// The style forms made at start-up (own line styles, freehand lines,
// textures), the pen dialog's key, and the hooks through which the drawing
// reader and the line-pattern set-up refresh the line-style pictures and
// the pen lists.
#include "dialogs/freihanddialog.h"
#include "dialogs/linienstile.h"
#include "dialogs/stiftdialog.h"
#include "dialogs/texturendialog.h"
#include "model/shellhooks.h"
#include "platform/ui/dialoge.h"
#include "shell/fenster.h"

void TFenster::stildialogeaufbauen() {
    stiftdialoganmelden();
    // The menu offers a form only once its key is known.
    steuerelementfreigeben(QStringLiteral("Zeichenstifte1"), true);
    // The hooks find the window and forms by their instances: they outlive
    // neither.
    shellhooks.linienstilbilderneuzeichnen = [] {
        if (Tlinien_form* l = Tlinien_form::instanz()) l->RenderLines();
        if (TFenster* f = TFenster::instanz()) linienstilbildereintragen(*f);
    };
    shellhooks.stiftlistefuellen = [] {
        if (TFenster* f = TFenster::instanz()) stiftlistenfuellen(*f);
    };
    new Tlinien_form(this);
    new Tfreihand_form(this);
    new TTexturendialog(this);
    linienstilbildereintragen(*this);
}

void TFenster::EigeneLinienstile1Click() {
    Tlinien_form* l = Tlinien_form::instanz();
    if (!l) return;
    l->show();
    l->raise();
    l->activateWindow();
}

void TFenster::Linienstilbearbeiten1Click() {
    if (Tfreihand_form* f = Tfreihand_form::instanz()) {
        platform::execDialog(*f);
        Figurzeichnen();
    }
}

void TFenster::Texturen1Click() {
    objekttexturnummer = 0;
    if (TTexturendialog* t = TTexturendialog::instanz()) platform::execDialog(*t);
}
