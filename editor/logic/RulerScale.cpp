#include "RulerScale.h"

namespace editor {

QString RulerScaleText()
{
    // Pieces 1 to 9 are "  ·  |  · " and the number; from 10 on " · |  · ".
    static const QString narrowPiece = QStringLiteral("  \u00B7  |  \u00B7 ");
    static const QString widePiece = QStringLiteral(" \u00B7 |  \u00B7 ");
    QString scale;
    for (int n = 1; n <= 100; ++n) {
        scale += n < 10 ? narrowPiece : widePiece;
        scale += QString::number(n);
    }
    return scale;
}

} // namespace editor
