// The about box "Info": name, version, build and legal notice of the
// program, links to the maker's pages, and the switch of the update check at
// start-up.
#pragma once

#include <QDialog>

#include "shell/updatepruefung.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

class Tinfo : public QDialog {
public:
    explicit Tinfo(QWidget* parent = nullptr);

    void FormShow();
    void Button1Click();  // "&OK"
    void Button2Click();  // "&Hilfe"
    void FormClose();

    QLabel* logo = nullptr;
    QLabel* Label1 = nullptr;  // the maker's notice
    QLabel* subversion = nullptr;
    QLabel* Label2 = nullptr;  // the maker's home page
    QLabel* Label3 = nullptr;  // updates and upgrades
    QLabel* Label4 = nullptr;  // version
    QLabel* Label5 = nullptr;  // the import library's credit
    QLabel* Label6 = nullptr;  // build
    QTextEdit* RichEdit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Panel1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString adresse(QObject* link) const;
    Updateadressen adressen_;
};
