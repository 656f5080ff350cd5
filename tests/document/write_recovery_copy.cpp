// Writes the recovery copy of a document pair, as the editor's copy thread does, so that a test can
// kill the writing at any step: write_recovery_copy SOURCE.tvd COPY.tvd (XDG_DATA_HOME says where
// the recovery folder is).
#include "document/Document.h"
#include "document/DocumentSnapshot.h"
#include "document/Recovery.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_recovery_copy SOURCE.tvd COPY.tvd\n");
        return 2;
    }
    using namespace tolva::document;
    const QString source = QString::fromLocal8Bit(argv[1]);
    Document document;
    Opened opened = open(source);
    if (opened.refused() || !opened.text) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    document.takeOpened(source, std::move(opened));
    return replaceRecoveryCopy(QString::fromLocal8Bit(argv[2]), snapshotOf(document)).succeeded() ? 0 : 1;
}
