// Modal dialogs: the one door through which the program's own forms and the
// file dialogs are shown, like the message boxes (platform/messagebox.h).
// Normally a form runs modally and the file dialogs are Qt's. A test installs
// the queue below instead: each dialog takes the next queued action (which
// fills fields and returns the result) and nothing ever blocks; a dialog
// with nothing queued is reported and cancelled.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QFileDialog;
class QWidget;

namespace platform {

// Shows the form modally; returns its result (QDialog::Accepted/Rejected).
int execDialog(QDialog& dialog);

// The file dialogs; an empty name means cancelled.
QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter);
QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter);

// File dialogs the program builds itself (with panels of its own): runs it
// modally and returns the chosen file, empty when cancelled. A test's queue
// answers it like openFileName, by the dialog's title.
QString execFileDialog(QFileDialog& dialog);
// A folder chooser (folders only); empty when cancelled. Answered from the
// test queue like the file dialogs.
QString folderName(QWidget* parent, const QString& caption, const QString& folder);

class DialogQueue {
public:
    DialogQueue();
    ~DialogQueue();
    DialogQueue(const DialogQueue&) = delete;
    DialogQueue& operator=(const DialogQueue&) = delete;

    // What the user does with the next form.
    void answerDialog(std::function<int(QDialog&)> action) { forms_.push_back(std::move(action)); }
    // The name chosen in the next file dialog (empty: cancelled).
    void answerFile(const QString& name) { files_.push_back(name); }
    // Captions of the dialogs shown so far.
    const std::vector<QString>& shown() const { return shown_; }

    static inline std::function<void(const QString&)> onUnexpected;

    int takeDialog(QDialog& dialog);
    QString takeFile(const QString& caption);

private:
    std::deque<std::function<int(QDialog&)>> forms_;
    std::deque<QString> files_;
    std::vector<QString> shown_;
    DialogQueue* previous_ = nullptr;
};

}  // namespace platform
