// The open dialog of the drawing commands: Qt's own file dialog (not the
// desktop's, so that a panel can sit beside it) with a panel at its right
// that shows the preview stored in the selected drawing file.
//
// The main window holds one instance. Its plain fields are what the file
// commands set and read; Execute() shows the dialog through the dialog seam
// (platform/ui/dialoge.h), so tests answer it from their queue.
#pragma once

#include <QFileDialog>
#include <QString>

class QLabel;
class QFrame;

class TOpenPLADialog : public QFileDialog {
public:
    explicit TOpenPLADialog(QWidget* parent = nullptr);

    // "text|patterns|..." filter, its 1-based chosen entry, the folder the
    // dialog starts in, its title and the chosen (or given) file name.
    QString Filter = QStringLiteral("Plan (*.PLA)|*.pla|Backup-Dateien (*.BAK)|*.bak");
    int FilterIndex = 1;
    QString InitialDir;
    QString Title;
    QString FileName;

    // Empties the panel and shows the dialog; true when a file was chosen
    // (it is then in FileName, its filter entry in FilterIndex).
    bool Execute();

    // The selection moved to name: an existing file shows its preview or
    // "Kein Vorschaubild"; anything else leaves the panel as it is.
    void auswahlgeaendert(const QString& name);

    QFrame* PicturePanel = nullptr;
    QLabel* Vorschautext = nullptr;  // the panel's caption
    QLabel* Vorschaubild = nullptr;  // the preview image, hidden until found
};
