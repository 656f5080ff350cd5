// Pictures that come by themselves (the clipboard's image, picture files dropped) are asked their
// descriptions as inserted ones are, one prompt a picture, the answers part of the paste's undo
// step; content that brings text with its pictures asks nothing, nor does a copy made in the program.
#include "ScriptedDialogs.h"
#include "SurfacePaste.h"
#include "TestHost.h"
#include "TestPictures.h"
#include "model/Picture.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

const QString kPicture = QString(QChar::ObjectReplacementCharacter);

class PastedDescriptions : public ::testing::Test {
protected:
    PastedDescriptions() { showSurface(host.box, QSize(400, 300), QStringLiteral("ab"), 1); }

    // What the surface does with a paste or a drop, and the prompts it queues after it.
    void insert(const QMimeData &data)
    {
        struct Exposer : RichTextBox {
            using RichTextBox::insertFromMimeData;
        };
        static_cast<Exposer &>(host.box).insertFromMimeData(&data);
        QCoreApplication::processEvents();
    }

    QStringList descriptions() const
    {
        QStringList alts;
        for (const Picture &picture : picturesOf(*host.box.document()))
            alts << picture.alt;
        return alts;
    }

    QString droppedFile(const char *name, QColor color)
    {
        return writtenFile(folder.filePath(QString::fromLatin1(name)), encodedImage(filled(QSize(20, 10), color), "PNG"));
    }

    QTemporaryDir folder;
    TestHost host;
    ScriptedDialogs dialogs;
    ScopedSystemDialogs installed{&dialogs};
};

TEST_F(PastedDescriptions, ThePastedImageIsAskedAndOneUndoTakesItAllBack)
{
    dialogs.promptAnswers = {QStringLiteral("  地図 ")};
    auto *data = new QMimeData;
    data->setImageData(filled(QSize(40, 20), Qt::green));
    pasteWithCtrlV(host.box, data);
    EXPECT_EQ(dialogs.promptCalls, 1);
    EXPECT_EQ(dialogs.promptTitle, QStringLiteral("画像"));
    EXPECT_EQ(descriptions(), QStringList{QStringLiteral("地図")});
    host.box.undo();
    EXPECT_EQ(host.box.Text(), QStringLiteral("ab"));
    host.box.redo();
    EXPECT_EQ(descriptions(), QStringList{QStringLiteral("地図")});
}

TEST_F(PastedDescriptions, EachDroppedFileIsAskedInOrderAndCancelStopsTheQuestions)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(droppedFile("a.png", Qt::red)), QUrl::fromLocalFile(droppedFile("b.png", Qt::blue)),
                  QUrl::fromLocalFile(droppedFile("c.png", Qt::green))});
    dialogs.promptAnswers = {QStringLiteral("赤"), QStringLiteral("")};
    insert(data);
    EXPECT_EQ(dialogs.promptCalls, 3) << "an empty answer goes on to the next";
    EXPECT_EQ(host.box.Text(), QStringLiteral("a") + kPicture + kPicture + kPicture + QStringLiteral("b"));
    EXPECT_EQ(descriptions(), (QStringList{QStringLiteral("赤"), QString(), QString()}))
        << "the third prompt, cancelled, kept its picture without one";

    host.box.setText(QStringLiteral("ab"));
    dialogs.promptCalls = 0;
    insert(data); // promptAnswer is a null text: every prompt is cancelled
    EXPECT_EQ(dialogs.promptCalls, 1);
    EXPECT_EQ(descriptions(), (QStringList{QString(), QString(), QString()}));
}

TEST_F(PastedDescriptions, ContentWithTextOrDescribedPicturesAsksNothing)
{
    const QString png = QStringLiteral("data:image/png;base64,")
        + QString::fromLatin1(encodedImage(filled(QSize(8, 8), Qt::red), "PNG").toBase64());
    struct Row {
        const char *name;
        QString html;
        QStringList alts;
    } rows[] = {
        {"a described picture alone", QStringLiteral("<img src=\"%1\" alt=\"赤\">").arg(png), {QStringLiteral("赤")}},
        {"text with a picture without one", QStringLiteral("<p>前<img src=\"%1\">後</p>").arg(png), {QString()}},
        {"text with a described picture", QStringLiteral("<p>前<img src=\"%1\" alt=\"赤\"></p>").arg(png), {QStringLiteral("赤")}},
    };
    for (const Row &row : rows) {
        host.box.setText(QString());
        QMimeData data;
        data.setHtml(row.html);
        insert(data);
        EXPECT_EQ(dialogs.promptCalls, 0) << row.name;
        EXPECT_EQ(descriptions(), row.alts) << row.name;
    }
    // A picture without a description alone in HTML is asked, as the clipboard's image is.
    host.box.setText(QString());
    dialogs.promptAnswers = {QStringLiteral("赤い四角")};
    QMimeData alone;
    alone.setHtml(QStringLiteral("<img src=\"%1\">").arg(png));
    insert(alone);
    EXPECT_EQ(dialogs.promptCalls, 1);
    EXPECT_EQ(descriptions(), QStringList{QStringLiteral("赤い四角")});
}

TEST_F(PastedDescriptions, APictureCopiedWithinTheProgramKeepsWhatItHad)
{
    auto *data = new QMimeData;
    data->setImageData(filled(QSize(40, 20), Qt::green));
    pasteWithCtrlV(host.box, data); // cancelled: no description
    ASSERT_EQ(dialogs.promptCalls, 1);
    select(host.box, 1, 1);
    host.box.copy();
    host.box.setSelStart(host.box.Text().size());
    host.box.paste();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.promptCalls, 1);
    EXPECT_EQ(descriptions(), (QStringList{QString(), QString()}));
}

} // namespace
