/*
 * Shows forms and file dialogs, or lets an installed DialogQueue answer them without blocking. The
 * free functions first look at one file-wide pointer: when a queue is installed the request goes
 * to its takeDialog or takeFile, otherwise Qt runs the dialog modally. Answers for forms and for
 * file dialogs wait in separate queues, each used up from the front, while the captions of both go
 * into one list in the order shown.
 */
#include "platform/ui/dialoge.h"

#include <QDialog>
#include <QFileDialog>

namespace platform {

namespace {
DialogQueue* warteschlange = nullptr;
}

// Queues nest like a stack: each remembers the one it replaces and its destructor puts that one
// back, so they must be destroyed in reverse order of creation.
DialogQueue::DialogQueue() : previous_(warteschlange) {
    warteschlange = this;
}
DialogQueue::~DialogQueue() {
    warteschlange = previous_;
}

int DialogQueue::takeDialog(QDialog& dialog) {
    shown_.push_back(dialog.windowTitle());
    if (forms_.empty()) {
        if (onUnexpected) onUnexpected(dialog.windowTitle());
        return QDialog::Rejected;
    }
    // The action leaves the queue before it runs, so a dialog opened from inside it takes the next
    // entry and not this one again.
    auto action = std::move(forms_.front());
    forms_.pop_front();
    return action(dialog);
}

QString DialogQueue::takeFile(const QString& caption) {
    shown_.push_back(caption);
    if (files_.empty()) {
        if (onUnexpected) onUnexpected(caption);
        return {};
    }
    QString name = files_.front();
    files_.pop_front();
    return name;
}

int execDialog(QDialog& dialog) {
    if (warteschlange) return warteschlange->takeDialog(dialog);
    return dialog.exec();
}

QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter) {
    if (warteschlange) return warteschlange->takeFile(caption);
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter) {
    if (warteschlange) return warteschlange->takeFile(caption);
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString execFileDialog(QFileDialog& dialog) {
    if (warteschlange) return warteschlange->takeFile(dialog.windowTitle());
    if (dialog.exec() != QDialog::Accepted) return {};
    // value(0) gives an empty string when the list is empty, where plain indexing would be out of
    // range.
    return dialog.selectedFiles().value(0);
}

QString folderName(QWidget* parent, const QString& caption, const QString& folder) {
    if (warteschlange) return warteschlange->takeFile(caption);
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

}  // namespace platform
