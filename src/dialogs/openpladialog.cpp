/*
 * Adds a preview panel to Qt's file dialog and drives the dialog from plain fields. The
 * constructor builds the panel and connects both the list's current file and the typed name to
 * auswahlgeaendert, which shows either an image or a caption. Execute empties the panel, hands the
 * fields to the dialog, runs it and writes the choice back.
 */
#include "dialogs/openpladialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "files/oeffnenvorschau.h"
#include "platform/ui/dialoge.h"

TOpenPLADialog::TOpenPLADialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("OpenPLADialog1"));
    // Must be set before the panel goes in: with the desktop's dialog, the grid and the field
    // fileNameEdit looked up below would not be found.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::ReadOnly, true);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setSizeGripEnabled(true);

    PicturePanel = new QFrame(this);
    PicturePanel->setObjectName(QStringLiteral("PicturePanel"));
    PicturePanel->setFrameShape(QFrame::NoFrame);
    PicturePanel->setFixedWidth(200);
    auto* spalte = new QVBoxLayout(PicturePanel);
    spalte->setContentsMargins(6, 6, 6, 6);
    Vorschautext = new QLabel(PicturePanel);
    Vorschautext->setObjectName(QStringLiteral("PicturePanelCaption"));
    Vorschautext->setAlignment(Qt::AlignCenter);
    Vorschaubild = new QLabel(PicturePanel);
    Vorschaubild->setObjectName(QStringLiteral("Vorschaubild"));
    Vorschaubild->setScaledContents(true);
    Vorschaubild->setFixedSize(188, 188);
    Vorschaubild->hide();
    spalte->addSpacing(24);
    spalte->addWidget(Vorschaubild, 0, Qt::AlignHCenter);
    spalte->addWidget(Vorschautext);
    spalte->addStretch(1);
    // Qt's own dialog lays its controls out in a grid: the panel takes a
    // column of its own at the right, over all rows.
    if (auto* gitter = qobject_cast<QGridLayout*>(layout()))
        gitter->addWidget(PicturePanel, 0, gitter->columnCount(), gitter->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this,
            [this](const QString& name) { auswahlgeaendert(name); });
    // A typed name selects its file in the list without making it current.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
            // A bare name is completed with the folder shown, while an absolute path passes
            // unchanged.
            if (!text.isEmpty()) auswahlgeaendert(directory().absoluteFilePath(text));
        });
}

void TOpenPLADialog::auswahlgeaendert(const QString& name) {
    if (!QFileInfo(name).isFile()) return;
    QImage bild;
    if (zeichnungsvorschaulesen(name, bild)) {
        Vorschaubild->setPixmap(QPixmap::fromImage(bild));
        Vorschaubild->show();
        Vorschautext->clear();
    } else {
        Vorschaubild->hide();
        Vorschautext->setText(QStringLiteral("Kein Vorschaubild"));
    }
}

bool TOpenPLADialog::Execute() {
    Vorschaubild->hide();
    Vorschaubild->clear();
    Vorschautext->clear();
    const QStringList filter = dateifilterumwandeln(Filter);
    setNameFilters(filter);
    // FilterIndex counts from 1, so 2 selects filter[1]. An index outside the list leaves the
    // dialog's own choice.
    if (FilterIndex >= 1 && FilterIndex <= filter.size()) selectNameFilter(filter[FilterIndex - 1]);
    if (!InitialDir.isEmpty()) setDirectory(InitialDir);
    setWindowTitle(Title.isEmpty() ? QStringLiteral("Öffnen") : Title);
    // Emptied before the dialog runs, so after a cancel no earlier name is left in it.
    FileName.clear();
    const QString gewaehlt = platform::execFileDialog(*this);
    if (gewaehlt.isEmpty()) return false;
    FileName = gewaehlt;
    // A filter that is not in the list gives -1, and FilterIndex then keeps its value.
    const qsizetype i = filter.indexOf(selectedNameFilter());
    if (i >= 0) FilterIndex = int(i) + 1;
    return true;
}
