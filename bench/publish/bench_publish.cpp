// A page with 20 photos of about 5 MB each (100 MB) published to an SFTP server on this machine:
// the time of the whole upload, and the peak memory of a child process that does nothing but the
// upload (the kernel's high-water mark of its resident memory, over what it held before). The
// files are streamed, so the peak should stay a few megabytes whatever the photos weigh.
//
//   bench/publish/run.sh BUILD-DIR          starts the local sshd (tests/publish/servers.sh) and runs this
//   bench_publish --peak STAGED-PAGE        one child's measurement: kB resident before and at the peak
//
// The server comes from the environment: PUBLISH_BENCH_PORT, PUBLISH_BENCH_USER, PUBLISH_BENCH_PASSWORD
// (the host is 127.0.0.1, the folder "bench" below the user's home, the host key in ~/.ssh/known_hosts).

#include "RunBenchmarks.h"
#include "publish/Upload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace tolva::publish;

namespace {

constexpr int kPhotos = 20;
constexpr qint64 kPhotoBytes = 5 * 1000 * 1000;

class QuietProgress : public PublishProgress {
public:
    void progress(const QString &, qint64, qint64) override {}
    bool cancelled() const override { return false; }
};

std::optional<PublishSettings> benchSite()
{
    const QByteArray port = qgetenv("PUBLISH_BENCH_PORT");
    if (port.isEmpty())
        return std::nullopt;
    PublishSettings settings;
    settings.protocol = PublishProtocol::Sftp;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port.toInt();
    settings.user = QString::fromLocal8Bit(qgetenv("PUBLISH_BENCH_USER"));
    settings.folder = QStringLiteral("bench");
    return settings;
}

// The staged page and its photos, as the export leaves them (noise: nothing compresses it).
const QString &stagedPage()
{
    static QTemporaryDir dir;
    static QString page;
    if (page.isEmpty()) {
        QDir(dir.path()).mkpath(QStringLiteral("index_files"));
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (int i = 1; i <= kPhotos; ++i) {
            QFile photo(dir.filePath(QStringLiteral("index_files/image%1.jpg").arg(i)));
            photo.open(QIODevice::WriteOnly);
            for (qint64 written = 0; written < kPhotoBytes; written += chunk.size()) {
                QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
                photo.write(chunk.constData(), std::min<qint64>(chunk.size(), kPhotoBytes - written));
            }
        }
        page = dir.filePath(QStringLiteral("index.html"));
        QFile file(page);
        file.open(QIODevice::WriteOnly);
        file.write("<!DOCTYPE html><title>photos</title><p>20 photos</p>");
    }
    return page;
}

PublishResult publishOnce(const QString &page)
{
    QuietProgress quiet;
    const PublishRequest request{*benchSite(), QString::fromLocal8Bit(qgetenv("PUBLISH_BENCH_PASSWORD")),
                                 QFileInfo(page).path(), page};
    return publishStaged(request, quiet);
}

void Upload(benchmark::State &state)
{
    if (!benchSite()) {
        state.SkipWithError("no server: run bench/publish/run.sh");
        return;
    }
    const QString &page = stagedPage();
    for (auto _ : state) {
        const PublishResult result = publishOnce(page);
        if (!result.succeeded()) {
            state.SkipWithError(publishFailureMessage(result).toStdString().c_str());
            return;
        }
    }
    state.counters["photos_MB"] = kPhotos * kPhotoBytes / 1e6;
    state.counters["MB_per_s"] = benchmark::Counter(kPhotos * kPhotoBytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

int measurePeak(const QString &page)
{
    const qint64 before = statusKilobytes("VmRSS:");
    const PublishResult result = publishOnce(page);
    if (!result.succeeded()) {
        std::fprintf(stderr, "%s\n", qPrintable(publishFailureMessage(result)));
        return 1;
    }
    std::printf("%lld %lld\n", before, statusKilobytes("VmHWM:"));
    return 0;
}

void Memory(benchmark::State &state)
{
    if (!benchSite()) {
        state.SkipWithError("no server: run bench/publish/run.sh");
        return;
    }
    const QString &page = stagedPage();
    double growth = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), page});
        child.waitForFinished(600000);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || figures.size() != 2) {
            state.SkipWithError("the child could not publish");
            return;
        }
        growth = (figures[1].toDouble() - figures[0].toDouble()) * 1024;
    }
    state.counters["photos_MB"] = kPhotos * kPhotoBytes / 1e6;
    state.counters["peak_growth_MB"] = growth / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--peak") == 0)
        return measurePeak(QString::fromLocal8Bit(argv[2]));
    benchmark::RegisterBenchmark("Upload20Photos", Upload)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
    benchmark::RegisterBenchmark("Upload20PhotosPeakMemory", Memory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
    return tolva::bench::runBenchmarks(argc, argv);
}
