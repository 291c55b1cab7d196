// Arithmetic typed into numeric fields ("2*3.5+1"), evaluated by muparser.
// The text uses "." as decimal separator.
#pragma once

#include <QString>
#include <optional>

namespace platform {

// The value of the expression, or nothing when it is not valid.
std::optional<double> evaluateExpression(const QString& text);

}  // namespace platform
