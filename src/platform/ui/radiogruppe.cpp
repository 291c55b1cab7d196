/*
 * Builds a titled column of radio buttons whose ids in the button group are their list positions,
 * so the checked id is the item index. User clicks reach onClick through idClicked, a signal that
 * setItemIndex does not cause, as it only changes the checked state.
 */
#include "platform/ui/radiogruppe.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace platform {

Radiogruppe::Radiogruppe(const QString& name, const QString& titel, const QStringList& eintraege,
                         QWidget* parent)
    : QGroupBox(titel, parent) {
    setObjectName(name);
    auto* spalte = new QVBoxLayout(this);
    for (int i = 0; i < eintraege.size(); ++i) {
        auto* knopf = new QRadioButton(eintraege[i], this);
        knopf->setObjectName(name + QStringLiteral("_") + QString::number(i));
        gruppe_.addButton(knopf, i);
        spalte->addWidget(knopf);
    }
    connect(&gruppe_, &QButtonGroup::idClicked, this, [this](int) {
        if (onClick) onClick();
    });
}

void Radiogruppe::setItemIndex(int i) {
    if (QAbstractButton* b = gruppe_.button(i)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // during the loop.
    gruppe_.setExclusive(false);
    for (QAbstractButton* b : gruppe_.buttons()) b->setChecked(false);
    gruppe_.setExclusive(true);
}

}  // namespace platform
