// The rich-text editor in which the user writes and formats a flowing text.
// The caller fills the line and style lists (one style digit per character:
// bold 1 + italic 2 + underline 4), sets font, height, format, colour and
// angle, and shows it with zeigen(); after OK it reads the lists back. The
// control holds the text only while the dialog is open; the store never
// sees its formatting.
//
// Owns texteditorabgebrochen and editorzoomfaktor. Reads and writes the
// current text settings of tools/textwerkzeug.h and the colours of
// shell/panelwerte.h; the settings' text defaults of files/einstellungsgruppen.h.
#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QMenu;
class QSpinBox;
class QTextEdit;
class QToolButton;
class QPushButton;
class QWidget;

// 1 when the editor was left without OK.
inline std::uint8_t texteditorabgebrochen = 0;
// The zoom of the editor's display (the zoom list's factor).
inline double editorzoomfaktor = 1.0;

// What the editor asks of its neighbours; empty: nothing happens. The
// colour-model switches of the gradients ("RGB" 0 0, "HLS 1" 1 0, "HLS 2"
// 1 1), the main window's colour panels after a colour change, enabling
// the main window's tool-group buttons when the editor closes, and painting
// the gradient preview (empty: a plain two-colour ramp).
inline std::function<void(std::uint8_t hls, std::uint8_t gegen)> verlaufmodellsetzen;
inline std::function<void()> hauptfarbenanzeigen;
inline std::function<void()> werkzeuggruppenfreigeben;
inline std::function<void(QLabel&)> verlaufvorschaumalen;

class TfTextEditor : public QDialog {
public:
    explicit TfTextEditor(QWidget* parent = nullptr);
    ~TfTextEditor() override;

    // ---- Published properties.
    bool Connected() const { return connected_; }
    QString TextName() const { return textname_; }
    void setTextName(const QString& name);
    float TextHoehe() const { return texthoehe_; }
    void setTextHoehe(float hoehe);
    float TextFormat() const;
    void setTextFormat(float format);
    std::int32_t TextFarbe() const { return textfarbe_; }
    void setTextFarbe(std::int32_t farbe) { textfarbe_ = farbe; }
    float TextStyle() const;
    void setTextStyle(float stil);
    double TextSizeFaktor() const { return textsizefaktor_; }
    int LineCount() const { return int(zeilen_.size()); }
    int StyleCount() const { return int(stile_.size()); }
    bool Busy() const { return busy_; }
    void setBusy(bool an);
    int MaxLines() const { return maxlines_; }
    void setMaxLines(int n) { maxlines_ = n; }

    // ---- Published methods.
    QString Line(int n) const;
    QString Style(int n) const;
    void SetLine(int n, const QString& text);
    void SetStyle(int n, const QString& text);
    void clear();
    // Loads a .txt (UTF-8 when valid, else Windows-1252) or .rtf file into
    // the control; false when it is missing, unreadable or damaged (the
    // text then stays as it was). The clipboard is not used.
    bool LoadFromFile(const QString& name);
    // Saves as rich text when the name ends in ".rtf" (any case), else as
    // Windows-1252 text with CRLF; false when the file could not be written.
    bool SaveToFile(const QString& name);

    // Shows the editor modally: FormShow, the dialog, FormClose. Returns the
    // dialog's result; anything but OK counts as Abbrechen.
    int zeigen();

    // ---- Handlers.
    void FormShow();
    void BitBtn1Click();  // "&OK"
    void BitBtn2Click();  // "A&bbrechen", Esc
    void FormClose();
    void FormResize();
    void Schriftgroessegeaendert();
    void Schriftgroesseverlassen();
    void Zoomgeaendert();
    void Stilgeklickt();
    void Zeilenumbruchgeklickt();
    void Ausrichtunggeklickt(int ausrichtung);
    void Effektgeklickt(int richtung);
    void Verlaufgeklickt(int richtung);
    void Farbmodellgeklickt(int modell);
    void Farbegeklickt(bool zweite);
    void Farbtauschgeklickt();
    void Oeffnengeklickt();
    void Speicherngeklickt();
    void Auswahlgeaendert();
    void Textgeaendert();
    void Zeichengeklickt(QChar zeichen);

    // The lists loaded into the control, and taken back from it.
    void steuerungladen();
    void listenholen();
    // Whether the text is a placeholder (read-only, first line "$..$").
    bool platzhaltermodus() const { return platzhalterzeile_ >= 0; }

    // ---- Components (each with its objectName).
    QTextEdit* RichEdit1 = nullptr;
    QComboBox* Schriftart = nullptr;
    QComboBox* Schriftgroesse = nullptr;
    QToolButton *Fett = nullptr, *Kursiv = nullptr, *Unterstrichen = nullptr;
    QToolButton* Zeilenumbruch = nullptr;
    QToolButton *Linksbuendig = nullptr, *Zentriert = nullptr, *Rechtsbuendig = nullptr;
    QSpinBox* textwinkel = nullptr;
    QSpinBox* Zeilenabstand = nullptr;
    QSpinBox* Zeilenbreite = nullptr;
    QSpinBox* Tiefe3D = nullptr;
    QButtonGroup* Effekt3D = nullptr;    // ids 0 "ohne" .. 8 "315°"
    QButtonGroup* Verlauf = nullptr;     // ids 0 "Ohne", 1 "Horizontal", 2 "Vertikal"
    QButtonGroup* Farbmodell = nullptr;  // ids 0 "RGB", 1 "HLS 1", 2 "HLS 2"
    QToolButton *Primaerfarbe = nullptr, *Sekundaerfarbe = nullptr, *Farbtausch = nullptr;
    QLabel* Verlaufsvorschau = nullptr;
    QComboBox* Zoom = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
    QToolButton *Neu = nullptr, *Oeffnen = nullptr, *Speichern = nullptr, *Ausschneiden = nullptr,
                *Kopieren = nullptr, *Einfuegen = nullptr, *Rueckgaengig = nullptr;
    QMenu* Kontextmenue = nullptr;

protected:
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void aufbauen();
    QWidget* werkzeugleiste();
    QWidget* unterespanel();
    void ganzertext(const std::function<void(class QTextCharFormat&)>& setzen);
    void schriftpixelsetzen(int pixel);
    void vorschauzeigen();
    void sichtbarkeiten();
    void zeilenbegrenzen();
    int steuerzeilen() const;

    QStringList zeilen_, stile_;
    bool connected_ = false;
    bool busy_ = false;
    bool abgeschlossen_ = false;
    QString textname_ = QStringLiteral("Arial");
    float texthoehe_ = 3.5f;
    std::int32_t textfarbe_ = 0;
    int vorgabestil_ = 0;
    int ausrichtung_ = 0;
    int anzeigegroesse_ = 12;
    QString letztegroesse_ = QStringLiteral("3,5");
    double textsizefaktor_ = 4.0;
    int maxlines_ = 255;
    int platzhalterzeile_ = -1;
    std::int32_t gemerktefarbe_ = 0, gemerktefuellfarbe_ = 0;
    std::int32_t dialogfarbe_ = -1;
    QWidget* Zeilenbreitefelder = nullptr;
    QWidget* Tiefefelder = nullptr;
    QWidget* Bodenpanel = nullptr;
    QWidget* Leiste = nullptr;
};

// The one editor of the run, created on first use as a child of the main
// window when there is one.
TfTextEditor& fTextEditor();
