// Writes the strips' places as a shell file for the end-to-end tests (tests/e2e/lib.sh sources it),
// so that the tests press the buttons where the strip table puts them. Run by the build; not installed.
// Usage: strip-layout FILE

#include "app/StripTable.h"

#include <cstdio>
#include <fstream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: strip-layout FILE\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::trunc);
    out << "# Written by the build (tools/strip-layout) from the strip table.\n"
           "# Strip places in the main window's inner area: left top button-width button-height buttons.\n"
           "declare -gA STRIP=(\n";
    for (const tolva::StripInfo &info : tolva::stripInfos()) {
        const QSize size = tolva::stripSize(info.strip);
        out << "    [" << info.name << "]=\"" << info.position.x() << ' ' << info.position.y() << ' '
            << info.buttonWidth << ' ' << size.height() << ' ' << tolva::buttonsOf(info.strip).size() << "\"\n";
    }
    out << ")\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "strip-layout: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
