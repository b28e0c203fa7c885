/*
 * Loads and stores the main window's bounds as four lines. The file holds no field names, so the
 * reading and the writing loop must list the fields in the same order.
 */
#include "Geometry.h"

#include "platform/TextFile.h"

namespace editor {

WindowGeometry ReadGeometryFile(const QString &path)
{
    plat::TextFileReader file(path, plat::kSettingsFileLimit);
    WindowGeometry g;
    for (int *value : {&g.height, &g.width, &g.left, &g.top}) {
        *value = file.ReadInt();
        file.SkipLine();
    }
    file.Close();
    return g;
}

void WriteGeometryFile(const QString &path, const WindowGeometry &geometry)
{
    plat::TextFileWriter file(path);
    for (int value : {geometry.height, geometry.width, geometry.left, geometry.top})
        file.WriteLn(value);
    file.Close();
}

} // namespace editor
