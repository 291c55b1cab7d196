// The group chooser of "&Gruppe...": lists the names of the top-level groups
// of the current layer that the last redraw showed, once each, wall groups
// under the name the user knows them by ("Wand"), and leaves the name picked
// in gruppenauswahlname.
//
// Owns gruppenauswahlname; reads the store and its drawn flags; closing sets
// eingabepause.
#pragma once

#include "dialogs/ebenenauswahl.h"

class QShowEvent;

// The name picked with OK; empty after Cancel or OK without a row.
inline QString gruppenauswahlname;

class Tgruppenauswahl : public TEbenendialog {
public:
    explicit Tgruppenauswahl(QWidget* parent = nullptr);

    void FormShow();
    void BitBtn1Click() override;
    void BitBtn2Click() override;
    void Button1Click() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
};

// Registers the form under "gruppenauswahl" for the main window.
void gruppenauswahlanmelden();
