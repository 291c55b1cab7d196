// The dialog "Eigenschaften ersetzen": six groups (pens, line styles, text
// heights, fonts, colours, hatches), each naming a value to look for, the
// value to put in its place, the class of objects it concerns and an "Alle"
// switch. OK takes one undo snapshot, runs the replacements of
// edit/eigenschaftenersetzen.h, deselects and redraws; with every class at
// "keinem Objekt" it only closes.
//
// The pen and line-style lists are copied from the main window's lists
// (ComboBox9, ComboBox13 drawn as ComboBox6, ComboBox2 for help lines), the
// colours start as its primary and secondary colour. Reads
// standardtexthoehen, akttexthoehe, schraffurnamenliste and
// fehlendeschraffuren.
#pragma once

#include <QDialog>

class Farbfeld;
class QCheckBox;
class QComboBox;
class QPainter;
class QPushButton;
class QRect;

class TEigenschaftendialog : public QDialog {
public:
    explicit TEigenschaftendialog(QWidget* parent = nullptr);

    void FormShow();
    void ComboBox10DrawItem(QPainter& p, const QRect& r, const QString& schrift, bool gewaehlt);
    void ComboBox11DrawItem(QPainter& p, const QRect& r, const QString& schrift, bool gewaehlt);
    void Shape1MouseDown();
    void Shape2MouseDown();
    void ComboBox7Exit();
    void ComboBox8Exit();
    void CheckBox4Click();
    void CheckBox5Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox6Click();
    void ComboBox6Change();
    void BitBtn4Click();
    void BitBtn2Click();

    // Pens: look for, put instead, class; "Alle".
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    // Line styles.
    QComboBox *ComboBox4 = nullptr, *ComboBox5 = nullptr, *ComboBox6 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    // Text heights.
    QComboBox *ComboBox7 = nullptr, *ComboBox8 = nullptr, *ComboBox9 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    // Fonts.
    QComboBox *ComboBox10 = nullptr, *ComboBox11 = nullptr, *ComboBox12 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    // Colours.
    Farbfeld *Shape1 = nullptr, *Shape2 = nullptr;
    QComboBox* ComboBox15 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    // Hatches.
    QComboBox *ComboBox13 = nullptr, *ComboBox14 = nullptr, *ComboBox16 = nullptr;
    QCheckBox* CheckBox6 = nullptr;

    QPushButton* BitBtn2 = nullptr;  // OK
    QPushButton* BitBtn3 = nullptr;  // cancel
    QPushButton* BitBtn4 = nullptr;  // help

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Fills ComboBox4 and ComboBox5 with the line styles or the help-line
    // styles of the main window.
    void linienstilelisten(bool hilfslinien);
    bool hilfslinienliste_ = false;
};

// Registers the form under "eigenschaftendialog" for the main window.
void eigenschaftendialoganmelden();
