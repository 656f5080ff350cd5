// A pair holding photos of about 5 MB each (noise, so nothing compresses them), 5, 10 and 20 of
// them, JPEG and PNG in turn, opened and saved through the document's own open and save (the
// header and the rich text file). Time should grow in proportion to the photos. Peak memory is
// measured in a child process that does nothing but the open (then the save), by the kernel's
// high-water mark of its resident memory: it should stay within about 3x the photos' bytes.
//
//   bench_pictures                          the timings and the memory rows (use a Release build)
//   bench_pictures --peak PAIR              one child's measurement: prints four figures in kB,
//                                           resident before and at the peak of the open, then
//                                           before and at the peak of the save

#include "RunBenchmarks.h"
#include "document/Document.h"
#include "model/Picture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

constexpr int kPhotoCounts[] = {5, 10, 20};

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QByteArray noisePhoto(QSize size, const char *format, quint32 seed)
{
    QImage image(size, QImage::Format_RGB888);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y)
        random.fillRange(reinterpret_cast<quint32 *>(image.scanLine(y)), image.bytesPerLine() / 4);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    return bytes;
}

// Photos of about 5 MB each, JPEG at full quality and PNG in turn. Each is another picture: the
// document keeps one copy of equal pictures, so copies of one photo would hold no more memory.
const tolva::Picture &photo(int index)
{
    static std::map<int, tolva::Picture> made;
    auto found = made.find(index);
    if (found == made.end()) {
        const bool jpeg = index % 2 == 0;
        tolva::PictureResult result = tolva::pictureFromBytes(
            noisePhoto(jpeg ? QSize(1840, 1380) : QSize(1290, 1290), jpeg ? "JPEG" : "PNG", quint32(index)));
        if (!result.picture)
            std::abort();
        result.picture->shown = QSize(640, 480);
        result.picture->alt = QStringLiteral("写真");
        found = made.emplace(index, *result.picture).first;
    }
    return found->second;
}

qint64 photoBytes(int count)
{
    qint64 total = 0;
    for (int i = 0; i < count; ++i)
        total += photo(i).bytes.size();
    return total;
}

// The pair's document path; made once for each count.
const QString &pairOf(int count)
{
    static std::map<int, QString> paths;
    QString &path = paths[count];
    if (path.isEmpty()) {
        tolva::document::Document document;
        auto text = tolva::document::emptyText();
        QTextCursor cursor(text.get());
        for (int i = 0; i < count; ++i) {
            cursor.insertText(QStringLiteral("写真 %1 の説明。").arg(i + 1));
            cursor.insertBlock();
            tolva::insertPicture(cursor, photo(i));
            cursor.insertBlock();
        }
        document.replaceText(std::move(text));
        path = workDir().filePath(QStringLiteral("photos%1.tvd").arg(count));
        if (tolva::document::save(path, document).failed())
            std::abort();
    }
    return path;
}

void Open(benchmark::State &state)
{
    const QString &path = pairOf(int(state.range(0)));
    for (auto _ : state) {
        tolva::document::Opened opened = tolva::document::open(path);
        if (!opened.text)
            std::abort();
        benchmark::DoNotOptimize(opened.text->characterCount());
    }
    state.SetBytesProcessed(state.iterations() * photoBytes(int(state.range(0))));
}

void Save(benchmark::State &state)
{
    tolva::document::Document document;
    tolva::document::Opened opened = tolva::document::open(pairOf(int(state.range(0))));
    if (!opened.text)
        std::abort();
    document.replaceText(std::move(opened.text));
    const QString copy = workDir().filePath(QStringLiteral("saved.tvd"));
    for (auto _ : state) {
        if (tolva::document::save(copy, document).failed())
            std::abort();
    }
    state.SetBytesProcessed(state.iterations() * photoBytes(int(state.range(0))));
}

int pictureCount(const QTextDocument &text)
{
    int count = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            count += tolva::isPicture(it.fragment().charFormat()) ? it.fragment().length() : 0;
    return count;
}

qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts the high-water mark again from the memory resident now (Linux 4.0 and later).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

int measurePeak(const QString &path)
{
    tolva::document::Document document;
    resetPeak();
    const qint64 openBefore = statusKilobytes("VmRSS:");
    tolva::document::Opened opened = tolva::document::open(path);
    if (!opened.text)
        return 1;
    document.replaceText(std::move(opened.text));
    std::fprintf(stderr, "%d pictures, %lld kB resident after the open\n", pictureCount(document.text()),
                 statusKilobytes("VmRSS:") - openBefore);
    const qint64 openPeak = statusKilobytes("VmHWM:");
    resetPeak();
    const qint64 saveBefore = statusKilobytes("VmRSS:");
    if (tolva::document::save(path + QStringLiteral(".saved.tvd"), document).failed())
        return 1;
    const qint64 savePeak = statusKilobytes("VmHWM:");
    std::printf("%lld %lld %lld %lld\n", openBefore, openPeak, saveBefore, savePeak);
    return 0;
}

// The peaks of a child that opens and saves the pair, over what it held before the open, in MB
// and as a multiple of the photos' bytes.
void Memory(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString &path = pairOf(count);
    QList<qint64> figures;
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), path});
        if (!child.waitForFinished(600000) || child.exitCode() != 0)
            std::abort();
        figures.clear();
        for (const QByteArray &figure : child.readAllStandardOutput().trimmed().split(' '))
            figures.append(figure.toLongLong());
    }
    if (figures.size() != 4)
        std::abort();
    const double photos = double(photoBytes(count));
    const double openGrowth = double(figures[1] - figures[0]) * 1024;
    const double saveGrowth = double(figures[3] - figures[0]) * 1024;
    state.counters["photos_MB"] = photos / 1e6;
    state.counters["open_peak_MB"] = openGrowth / 1e6;
    state.counters["open_x"] = openGrowth / photos;
    state.counters["save_peak_MB"] = saveGrowth / 1e6;
    state.counters["save_x"] = saveGrowth / photos;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--peak") == 0)
        return measurePeak(QString::fromLocal8Bit(argv[2]));
    using Function = void (*)(benchmark::State &);
    for (const auto &[name, function] : {std::pair<const char *, Function>{"open", Open}, {"save", Save}}) {
        auto *benchmark = benchmark::RegisterBenchmark(name, function);
        for (int count : kPhotoCounts)
            benchmark->Arg(count);
        benchmark->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    auto *memory = benchmark::RegisterBenchmark("memory", Memory);
    for (int count : kPhotoCounts)
        memory->Arg(count);
    memory->Unit(benchmark::kMillisecond)->Iterations(1);
    return tolva::bench::runBenchmarks(argc, argv);
}
