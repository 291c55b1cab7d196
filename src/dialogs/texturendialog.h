// The texture picker "Texturen": a texture of the current texture folder
// and a scale factor, for the selected areas (from the menu) or for the
// area an information dialog edits.
//
// Owns objekttexturnummer and objekttexturfaktor. Reads the main window's
// texture list and its pictures (katalogtexturen, texturlistenpfade);
// adds to the drawing's textures (bildtexturnamen, texturliste) and sets
// texturordner when a library or folder is chosen.
#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>
#include <cstdint>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QToolButton;
class TFSpinEdit;

// 0: the picker was opened from the menu; otherwise the texture number of
// the edited area, which OK replaces with the choice (keeptexturnummer:
// the area keeps its texture).
inline std::int16_t objekttexturnummer = 0;
inline std::uint8_t objekttexturfaktor = 100;
inline constexpr std::int16_t keeptexturnummer = -32768;

// Height of a list item and the box a picture of the given size is drawn
// into inside an item whose corner is item.topLeft().
inline constexpr int texturzeilenhoehe = 76;
QRect texturvorschaubox(const QRect& item, QSize bild);

class TTexturendialog : public QDialog {
public:
    explicit TTexturendialog(QWidget* parent = nullptr);
    ~TTexturendialog() override;

    // The one made at start-up.
    static TTexturendialog* instanz() { return instanz_; }

    void FormShow();
    void texturListBoxClick();
    void SpeedButtonClick(int bibliothek);   // 1..3
    void SpeedButtonMerken(int bibliothek);  // right click
    void SpeedButton4Click();
    void SpinEdit2Enter();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    QListWidget* texturListBox;
    TFSpinEdit* SpinEdit2;
    QCheckBox* CheckBox1;
    QScrollArea* ScrollBox1;
    QLabel* Image1;
    QLabel* Panel1;
    QToolButton* SpeedButton36;
    QToolButton* SpeedButton37;
    QToolButton* SpeedButton38;
    QToolButton* SpeedButton4;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void namenkopieren();
    void bildzeigen(const QImage& bild);
    static inline TTexturendialog* instanz_ = nullptr;
};
