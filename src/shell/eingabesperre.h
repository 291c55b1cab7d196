// Lets pending events through while a long operation of the window runs (a
// macro, a copy series): painting and Qt's own housekeeping pass, Esc and a
// press on the widget named abbruchknopf (when given) set abbruch, every
// other input is dropped and a close is refused, so nothing re-enters the
// operation or changes the store under it. Timer ticks are put off until the
// operation has ended. A call from inside the pump does nothing.
#pragma once

#include <QString>
#include <cstdint>

void ereignissedurchlassen(std::uint8_t& abbruch, const QString& abbruchknopf = {});
