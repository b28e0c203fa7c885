#pragma once
// The geometry file "base.dll": four lines, each one decimal integer ended by
// CR LF, in the order Height, Width, Left, Top of the main window (outer
// bounds in pixels).
#include <QString>

namespace editor {

struct WindowGeometry {
    int height = 0;
    int width = 0;
    int left = 0;
    int top = 0;
    bool operator==(const WindowGeometry &) const = default;
};

// The main window as laid out: 781 x 558 at 233, 153.
constexpr WindowGeometry kLaidOutGeometry{558, 781, 233, 153};

inline const char *kGeometryFileName = "base.dll";

// Reads the four values, each as one integer token followed by skipping the
// rest of its line. Missing values read as 0. Raises the text-file reader's
// errors ("File not found", "Invalid numeric input", and the open error of a
// file larger than plat::kSettingsFileLimit, which is not read): then nothing
// is to be applied, not even the values read before the bad one.
WindowGeometry ReadGeometryFile(const QString &path);

// Creates the file anew with the four values, each on its own line.
void WriteGeometryFile(const QString &path, const WindowGeometry &geometry);

} // namespace editor
