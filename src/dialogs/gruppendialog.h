// The group name dialog "Gruppieren von Objekten": asks for the name of the
// group that the grouping command makes of the selection, and makes it on
// OK as one undo step. The names the wall, door and window tools give their
// groups are refused, so that their commands never take a user's group for
// one of theirs.
//
// Writes neuergruppenname (model/gruppen.h); closing sets eingabepause.
#pragma once

#include "dialogs/maseingabe.h"

class QShowEvent;

// True for the group names the architecture tools keep for themselves
// (compared exactly).
bool gruppennamereserviert(const QString& name);

class TGruppendialog : public Tmaseingabe {
public:
    explicit TGruppendialog(QWidget* parent = nullptr);

    void FormShow();
    void Edit1Change();
    void BitBtn1Click() override;
    void BitBtn3Click() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
};

// Registers the form under "gruppendialog" for the main window.
void gruppendialoganmelden();
