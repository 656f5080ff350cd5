// Reading a document header whose title line is 50 MB long (mixed ASCII and Japanese, no line end)
// against plain iconv decoding the same bytes, already in memory or read from the file: reading lines
// stays linear, within a few times the bare conversion.
//
//   bench_text          the timings (use a Release build)
#include "text/TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <iconv.h>

namespace {

constexpr qsizetype kTitleBytes = 50 * 1000 * 1000;

QByteArray headerBytes()
{
    static const QByteArray bytes = [] {
        QByteArray out = " 16777215 \r\n";
        const QByteArray piece = "Tolva \x93\xfa\x96\x7b\x8c\xea page 2000 ";
        out.reserve(out.size() + kTitleBytes + piece.size());
        while (out.size() < kTitleBytes)
            out += piece;
        return out;
    }();
    return bytes;
}

const QString &headerPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("long.tvd"));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(headerBytes());
        return file;
    }();
    return path;
}

// One iconv call from code page 932 into out, which has a unit for every byte.
bool convert(const QByteArray &bytes, QString &out)
{
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *outPtr = reinterpret_cast<char *>(out.data());
    size_t outLeft = size_t(out.size()) * 2;
    const bool converted = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1);
    iconv_close(cd);
    return converted;
}

void BM_ReadLinesLongTitle(benchmark::State &state)
{
    const QString &path = headerPath();
    for (auto _ : state) {
        QStringList lines;
        if (tolva::text::readLines(path, 2, qint64(1) << 30, &lines).failed() || lines.size() != 2)
            state.SkipWithError("the header did not read as two lines");
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * headerBytes().size());
}
BENCHMARK(BM_ReadLinesLongTitle)->Unit(benchmark::kMillisecond);

// The floor: one iconv call over the same bytes, in memory, into a buffer made beforehand.
void BM_PlainIconv(benchmark::State &state)
{
    const QByteArray &bytes = headerBytes();
    QString out(bytes.size(), Qt::Uninitialized);
    for (auto _ : state) {
        if (!convert(bytes, out))
            state.SkipWithError("iconv failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_PlainIconv)->Unit(benchmark::kMillisecond);

// The same with what any reader pays besides: the file read into fresh memory and the text made in
// a fresh string.
void BM_ReadFileThenIconv(benchmark::State &state)
{
    const QString &path = headerPath();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("the header did not open");
        const QByteArray bytes = file.readAll();
        QString out(bytes.size(), Qt::Uninitialized);
        if (!convert(bytes, out))
            state.SkipWithError("iconv failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * headerBytes().size());
}
BENCHMARK(BM_ReadFileThenIconv)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
