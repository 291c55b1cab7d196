#include "edit/eigenschaftenuebertragen.h"

#include "model/attribute.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"

void eigenschaftenaufnehmen(std::int32_t slot) {
    Eigenschaftenpuffer& p = eigenschaftenpuffer;
    // What a kind without the property leaves untouched must not come from
    // the object picked up before.
    p.schraffurname.clear();
    p.texturnummer = 0;
    p.fontname.clear();
    p.vermassungstil = 0;
    farbelesen(slot, p.farbe);
    stiftlesen(slot, p.stift);
    linientyplesen(slot, p.linientyp);
    texturlesen(slot, p.texturnummer, p.texturskalierung);
    schraffurlesen(slot, p.schraffurname);
    randlesen(slot, p.rand);
    randfarbelesen(slot, p.randfarbe);
    transparenzlesen(slot, p.transparenz);
    verlauffarbenlesen(slot, p.verlauffarbe1, p.verlauffarbe2);
    fliestextformatlesen(slot, p.fontname, p.fontgroesse, p.rahmenbreite, p.winkel, p.ausrichtung,
                         p.stil1, p.stil2, p.stil3, p.zeilenabstand);
    if (vermassungssatz(slot) != nullptr) {
        vermassungstilholen(slot);
        p.vermassungstil = 1;
    }
}

void eigenschaftenuebertragen(std::int32_t slot) {
    const Eigenschaftenpuffer& p = eigenschaftenpuffer;
    farbesetzen(slot, p.farbe);
    stiftsetzen(slot, p.stift);
    textursetzen(slot, p.texturnummer, p.texturskalierung);
    schraffursetzen(slot, p.schraffurname);
    // With this tool a filled area may become an outline and back.
    linientypsetzen(slot, p.linientyp);
    randsetzen(slot, p.rand);
    randfarbesetzen(slot, p.randfarbe);
    transparenzsetzen(slot, p.transparenz);
    // After the colour: a gradient's or flowing text's two colours prevail.
    verlauffarbensetzen(slot, p.verlauffarbe1, p.verlauffarbe2);
    if (!p.fontname.isEmpty())
        fliestextformatsetzen(slot, p.fontname, p.fontgroesse, p.rahmenbreite, p.winkel,
                              p.ausrichtung, p.stil1, p.stil2, p.stil3, p.zeilenabstand);
    if (p.vermassungstil == 1) vermassungstiluebertragen(slot);
}
