#pragma once
// The ruler's scale: a picture in text, 1010 characters for the marks 1 to 100.
#include <QString>

namespace editor {

QString RulerScaleText();

} // namespace editor
