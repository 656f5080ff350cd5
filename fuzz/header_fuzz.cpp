// The document header reader on arbitrary bytes: decoding, line splitting and the colour line must
// never fail, and whatever the writer makes must read back as written.
#include "document/DocumentFile.h"
#include "text/AnsiCodec.h"
#include "text/TextFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = tolva::text::splitLines(
        tolva::text::resolveCharacterReferences(tolva::text::decodeCp932(bytes)));
    const std::optional<int> color = tolva::document::backColorFromLine(lines.value(0));
    if (color && *color < 0)
        std::abort(); // a negative colour line must read as black

    if (size < 4)
        return 0;
    int written;
    std::memcpy(&written, data, sizeof written);
    QString title = tolva::text::decodeCp932(bytes.mid(4));
    title.remove(u'\r');
    title.remove(u'\n');
    const QByteArray header = tolva::document::headerBytes(written, title);
    const QStringList back = tolva::text::splitLines(
        tolva::text::resolveCharacterReferences(tolva::text::decodeCp932(header)));
    if (back.size() != 2 || back.at(1) != title)
        std::abort();
    if (tolva::document::backColorFromLine(back.at(0)) != std::optional<int>(written < 0 ? 0 : written))
        std::abort();
    return 0;
}
