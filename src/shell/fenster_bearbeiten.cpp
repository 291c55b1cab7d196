// The edit and selection commands of the menus "Bearbeiten" and "Auswahl"
// and the drawing surface's pop-up menus.
#include <QMenu>

#include "shell/fenster.h"

void TFenster::Duplizieren1Click() {}
void TFenster::Duplizieren2Click() {}
void TFenster::Links1Click() {}
void TFenster::Oben1Click() {}
void TFenster::Rechts1Click() {}
void TFenster::Unten1Click() {}
void TFenster::horizontalzentriert1Click() {}
void TFenster::vertikalzentriert1Click() {}
void TFenster::SpiegelnmitKopie1Click() {}
void TFenster::SpiegelnohneKopie1Click() {}
void TFenster::Drehen3Click() {}
void TFenster::Gruppeauflsen1Click() {}
void TFenster::Gruppeauflsen2Click() {}
void TFenster::GruppeauflseninklUntergruppen1Click() {}
void TFenster::GruppeauflseninklUntergruppen2Click() {}
void TFenster::ToolButton137Click() {}
void TFenster::Bitmaps3Click() {}
void TFenster::Hilfslinien3Click() {}
void TFenster::Bemaungen1Click() {}
void TFenster::Wnde1Click() {}
void TFenster::Auswahlaufheben1Click() {}
void TFenster::VerschiebenteilmarkierterObjekte1Click() {}
void TFenster::NchstesObjektsuchen2Click() {}
void TFenster::Information1Click() {}
void TFenster::Texteditieren1Click() {}
void TFenster::Lschen2Click() {}
void TFenster::Ausschneiden4Click() {}
void TFenster::Kopieren4Click() {}
void TFenster::Einfgen4Click() {}
void TFenster::kontextmenuvorbereiten() {}
void TFenster::kontextmenuoeffnen(QMenu*, std::int32_t, std::int32_t) {}
