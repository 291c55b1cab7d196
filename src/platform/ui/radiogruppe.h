// A radio group as the forms know it: a titled box of radio buttons, one
// column, with an item index (-1: none) and a click handler.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>
#include <functional>

namespace platform {

class Radiogruppe : public QGroupBox {
public:
    Radiogruppe(const QString& name, const QString& titel, const QStringList& eintraege,
                QWidget* parent = nullptr);

    int itemIndex() const { return gruppe_.checkedId(); }
    // Checks item i; any other value unchecks all.
    void setItemIndex(int i);
    // Called after the user clicked an item.
    std::function<void()> onClick;

private:
    QButtonGroup gruppe_;
};

}  // namespace platform
