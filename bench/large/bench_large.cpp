// Large input: one paragraph of many characters and many empty paragraphs beside the generated
// document of the same size, each read by the RTF reader alone and loaded into the editor's
// surface (the whole load a user waits for: the read, the document change and the complete
// layout). Time should grow with the size, and each shape stay within a few times the reference.
//
//   bench_large                          the timings (use a Release build)
//   bench_large --once ROW SHAPE CHARACTERS   one read or surface load, for callgrind or perf
//                                             (valgrind --tool=callgrind --instr-atstart=no)

#include "LargeInputs.h"
#include "RunBenchmarks.h"
#include "editor/RichTextBox.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>
#include <map>

namespace {

using tolva::bench::largeInput;

const QString &inputFile(const std::string &shape, int characters)
{
    static QTemporaryDir dir;
    static std::map<std::pair<std::string, int>, QString> paths;
    QString &path = paths[{shape, characters}];
    if (path.isEmpty()) {
        path = dir.filePath(QString::fromStdString(shape) + QString::number(characters) + QStringLiteral(".tolva"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(largeInput(shape, characters)) < 0)
            std::abort();
    }
    return path;
}

void readOnly(const std::string &shape, int characters)
{
    QTextDocument document;
    if (tolva::rtf::loadFile(inputFile(shape, characters), &document).failed())
        std::abort();
    benchmark::DoNotOptimize(document.characterCount());
}

tolva::RichTextBox &surface()
{
    static tolva::RichTextBox *box = [] {
        auto *made = new tolva::RichTextBox;
        made->resize(800, 600);
        made->show();
        return made;
    }();
    return *box;
}

void loadIntoSurface(const std::string &shape, int characters)
{
    tolva::RichTextBox &box = surface();
    box.clear();
    if (box.LoadFile(inputFile(shape, characters)).failed())
        std::abort();
    box.document()->documentLayout()->documentSize(); // the whole layout, not only the first screen
    QCoreApplication::processEvents();
}

void run(benchmark::State &state, void (*row)(const std::string &, int), const std::string &shape)
{
    const int characters = int(state.range(0));
    inputFile(shape, characters);
    for (auto _ : state)
        row(shape, characters);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--once") == 0) {
        const auto row = qstrcmp(argv[2], "surface") == 0 ? loadIntoSurface : readOnly;
        inputFile(argv[3], atoi(argv[4]));
        CALLGRIND_START_INSTRUMENTATION;
        row(argv[3], atoi(argv[4]));
        CALLGRIND_STOP_INSTRUMENTATION;
        if (row == loadIntoSurface) {
            const QTextDocument *document = surface().document();
            std::printf("%d paragraphs, %d lines in the first, %.0f pixels high\n", document->blockCount(),
                        document->begin().layout()->lineCount(), document->documentLayout()->documentSize().height());
        }
        return 0;
    }
    for (const char *shape : tolva::bench::kLargeShapes) {
        benchmark::RegisterBenchmark((std::string("read/") + shape).c_str(),
                                     [shape](benchmark::State &s) { run(s, readOnly, shape); })
            ->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark((std::string("surface/") + shape).c_str(),
                                     [shape](benchmark::State &s) { run(s, loadIntoSurface, shape); })
            ->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    return tolva::bench::runBenchmarks(argc, argv);
}
