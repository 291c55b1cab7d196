// What the dimension dialog ("Bemaßung") hands to the selected dimensions:
// the values of its controls and which of them the user left undecided.
//
// The dialog owns these variables. Opened for a selection it puts every
// control into its undecided state (vermassungsunentschieden =
// Vermassungsunentschieden::alle(): radio buttons unchecked, check boxes
// grayed, lists without an item, edit fields in silver), clears a mark as
// the user decides the control, and on OK stores its controls into
// vermassungsdialogwerte and masspositionloeschen before it calls
// auswahlvermassungsetzen and auswahlmasstextsetzen (edit/auswahlattribute.h),
// which only read them. The three radio groups (text position, decimals,
// end marks) need no mark here: the dialog tells the transfer whether a
// button of each is checked.
#pragma once

#include <cstdint>

#include "model/objektdaten.h"

// The controls' values. Of the inherited settings the transfer reads:
// textposition (RadioButton5..7), nachkommastellen (RadioButton9..13),
// begrenzungsart (RadioButton1..4), the check boxes' flags, stilbyte
// ("Kotendarstellung", RadioGroup2: 0 triangle, 1 crosshair), the three pens
// (list positions), fontname, the lengths and text heights (mm), both
// tolerance texts, textrechts ("bei Platzmangel nach rechts", CheckBox14),
// keinenullen, and textvor / textnach (Edit9, Edit10).
struct Vermassungsdialogwerte : Vermassungseinstellungen {
    double winkelsymbol = 0.0;     // edit5 "Größe des Winkelsymbols:", mm
    std::uint8_t mittextvor = 0;   // CheckBox16 ticked: textvor is used
    std::uint8_t mittextnach = 0;  // CheckBox17 ticked: textnach is used
};
inline Vermassungsdialogwerte vermassungsdialogwerte;

// 1 when "manuell positioniert" is off: a transfer that sets the text
// position also returns manual text positions to automatic placement.
inline std::uint8_t masspositionloeschen = 0;

// true = the control is undecided and its field is left as it is.
struct Vermassungsunentschieden {
    // Check boxes in their grayed state.
    bool begrenzunggefuellt = false;  // CheckBox5 "gefüllt zeichnen"
    bool zeichenR = false;            // CheckBox6
    bool zeichenD = false;            // CheckBox7
    bool zeichenDurchmesser = false;  // CheckBox8
    bool zeichenM = false;            // CheckBox13
    bool gradzeichen = false;         // CheckBox9
    bool einheitanzeigen = false;     // CheckBox10
    bool plusminus = false;           // CheckBox1
    bool toleranznichthoch = false;   // CheckBox2
    bool zeichenungefaehr = false;    // CheckBox11
    bool englischdezimal = false;     // CheckBox12
    bool keinenullen = false;         // CheckBox18
    bool textvor = false;             // CheckBox16
    bool textnach = false;            // CheckBox17
    // Lists and radio groups without an item.
    bool kotendarstellung = false;      // RadioGroup2
    bool masslinienstift = false;       // ComboBox7 "Maßlinien:"
    bool masshilfslinienstift = false;  // Combobox4 "Maßhilfslinien:"
    bool begrenzungsstift = false;      // ComboBox1 "Maßbegrenzungen:"
    bool fontname = false;              // ComboBox3 "Font:"
    // Edit fields whose text is silver.
    bool masslinienueberstand = false;       // edit1
    bool begrenzungsgroesse = false;         // edit4
    bool masshilfslinienueberstand = false;  // edit3
    bool masshilfslinienlaenge = false;      // edit2
    bool texthoehe = false;                  // mastexthoehe
    bool toleranztexthoehe = false;          // toleranztexthoehe
    bool winkelsymbol = false;               // edit5
    bool obertoleranz = false;               // Edit7
    bool untertoleranz = false;              // Edit8

    // Every control undecided, as the dialog opens for a selection.
    static Vermassungsunentschieden alle() {
        Vermassungsunentschieden u;
        for (bool* b : {&u.begrenzunggefuellt,
                        &u.zeichenR,
                        &u.zeichenD,
                        &u.zeichenDurchmesser,
                        &u.zeichenM,
                        &u.gradzeichen,
                        &u.einheitanzeigen,
                        &u.plusminus,
                        &u.toleranznichthoch,
                        &u.zeichenungefaehr,
                        &u.englischdezimal,
                        &u.keinenullen,
                        &u.textvor,
                        &u.textnach,
                        &u.kotendarstellung,
                        &u.masslinienstift,
                        &u.masshilfslinienstift,
                        &u.begrenzungsstift,
                        &u.fontname,
                        &u.masslinienueberstand,
                        &u.begrenzungsgroesse,
                        &u.masshilfslinienueberstand,
                        &u.masshilfslinienlaenge,
                        &u.texthoehe,
                        &u.toleranztexthoehe,
                        &u.winkelsymbol,
                        &u.obertoleranz,
                        &u.untertoleranz})
            *b = true;
        return u;
    }
};
inline Vermassungsunentschieden vermassungsunentschieden;

// Puts the variables above back to their start state: zero values, every
// control decided.
inline void vermassungsdialogwerte_init() {
    vermassungsdialogwerte = {};
    masspositionloeschen = 0;
    vermassungsunentschieden = {};
}
