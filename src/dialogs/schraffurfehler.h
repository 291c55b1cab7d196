// The dialog "Fehlende Schraffuren": which hatch patterns a drawing just
// read uses that this installation lacks, with advice on getting them. The
// drawing reader shows it through shellhooks.schraffurfehlerzeigen, which
// also keeps the names in fehlendeschraffuren (edit/eigenschaftenersetzen.h)
// for "Eigenschaften ersetzen".
//
// Owns schraffurfehler, the one instance, made at start-up by the hatch
// dialog's set-up (schraffurdialog.h). Closing sets eingabepause.
#pragma once

#include <QDialog>
#include <QStringList>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;

class Tschraffurfehler : public QDialog {
public:
    explicit Tschraffurfehler(QWidget* parent = nullptr);

    // The label's text and the missing names; then shown modally.
    void zeigen(const QString& text, const QStringList& namen);
    void Button1Click();
    void done(int result) override;

    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    std::array<QLabel*, 11> Label{};  // Label2..Label10 in cells 2..10
    QPushButton* Button1 = nullptr;
};

inline Tschraffurfehler* schraffurfehler = nullptr;
