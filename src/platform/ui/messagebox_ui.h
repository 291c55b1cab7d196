// The real message boxes: Qt boxes with German captions and buttons.
#pragma once

namespace platform {

// Makes showMessage() show modal Qt boxes.
void installWidgetMessageBoxes();

}  // namespace platform
