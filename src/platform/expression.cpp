/*
 * Evaluates one expression with a fresh muparser object; every failure comes back as an empty
 * optional.
 */
#include "platform/expression.h"

#include <muParser.h>

#include <cmath>

namespace platform {

std::optional<double> evaluateExpression(const QString& text) {
    try {
        mu::Parser parser;
        parser.SetExpr(text.toStdString());
        const double v = parser.Eval();
        // A division by zero can yield infinity without throwing.
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace platform
