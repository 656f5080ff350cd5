// The check after a publish, against a small HTTP server in the test's own event loop.

#include "publish/PublishedCheck.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::publish;

namespace {

// Answers every request with one canned response.
class CannedServer {
public:
    CannedServer()
    {
        // Listening without a port lets the system choose a free one on the loopback interface;
        // the test asserts isListening, and address() reads the chosen port back.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // One newConnection signal can stand for several waiting connections, so the loop
            // takes every pending socket.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                // The socket is the context object, so this handler is dropped when the socket is
                // destroyed. The request buffer is shared by every connection, which is why
                // answer() clears it before each case.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request += socket->readAll();
                    // Headers can arrive in several reads. A GET carries no body, so the blank
                    // line that ends the headers is the end of the request, and only then is the
                    // response sent.
                    if (!request.contains("\r\n\r\n"))
                        return;
                    socket->write(response);
                    // The response says Connection: close, and disconnecting after the write shows
                    // the client where the body ends.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    // Clears the last request so each case's check on the request path sees only its own GET. For
    // example, answer(404, "text/html", "not found") sends a 404 status line with reason X, then
    // Content-Length: 9, then the body.
    void answer(int status, const QByteArray &contentType, const QByteArray &body)
    {
        request.clear();
        response = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + contentType
                   + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    // The test expects checkPublishedPage to request index.html under this folder address (see the
    // startsWith check in the loop).
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/~hanako/").arg(server.serverPort()); }

    QTcpServer server;
    QByteArray request;
    QByteArray response;
};

} // namespace

TEST(PublishedCheck, ComparesBytesStatusAndCharset)
{
    CannedServer host;
    ASSERT_TRUE(host.server.isListening());
    // The page holds non-ASCII bytes, so sending it with the wrong charset makes a difference.
    const QByteArray page = "<html>\x93\xfa\x96\x7b</html>"; // 日本 in Shift_JIS
    // The cases expect the following. A quoted or differently cased charset still matches. A
    // Shift_JIS page whose Content-Type has no charset is Ok. A charset that contradicts the page
    // type is Garbled. A 200 with a different body counts as NotFound, the same as a 404. A 500 is
    // Unreachable.
    const struct {
        html::PageType type;
        int status;
        const char *contentType;
        QByteArray body;
        PublishedCheck::Outcome want;
    } cases[] = {
        {html::PageType::Utf8, 200, "text/html; charset=utf-8", page, PublishedCheck::Ok},
        {html::PageType::Utf8, 200, "text/html; charset=\"UTF-8\"", page, PublishedCheck::Ok},
        {html::PageType::ShiftJis, 200, "text/html", page, PublishedCheck::Ok},
        {html::PageType::ShiftJis, 200, "text/html;charset=Shift_JIS", page, PublishedCheck::Ok},
        {html::PageType::ShiftJis, 200, "text/html; charset=utf-8", page, PublishedCheck::Garbled},
        {html::PageType::Utf8, 200, "text/html; charset=iso-8859-1", page, PublishedCheck::Garbled},
        {html::PageType::Utf8, 404, "text/html", "not found", PublishedCheck::NotFound},
        {html::PageType::Utf8, 200, "text/html; charset=utf-8", "<html>another page</html>", PublishedCheck::NotFound},
        {html::PageType::Utf8, 500, "text/html", "error", PublishedCheck::Unreachable},
    };
    for (const auto &c : cases) {
        host.answer(c.status, c.contentType, c.body);
        PublishSettings settings;
        settings.type = c.type;
        settings.address = host.address();
        // The bytes the check is given are the same page the server sends back in the matching
        // cases.
        const PublishedCheck check = checkPublishedPage(settings, page);
        // Streaming the status and content type shows which row failed.
        EXPECT_EQ(check.outcome, c.want) << c.status << " " << c.contentType;
        // The space after index.html means the request path must end there exactly, with no query
        // or extra segment.
        EXPECT_TRUE(host.request.startsWith("GET /~hanako/index.html ")) << host.request.left(60).toStdString();
        EXPECT_FALSE(publishedCheckMessage(check).isEmpty());
    }
}

TEST(PublishedCheck, SkippedWithoutAddressUnreachableWhenNothingAnswers)
{
    PublishSettings settings;
    // Default settings have no address, so there is nothing to fetch and the outcome is Skipped.
    const PublishedCheck skipped = checkPublishedPage(settings, "x");
    EXPECT_EQ(skipped.outcome, PublishedCheck::Skipped);
    // The message for a skipped check must say that the page was not checked.
    EXPECT_TRUE(publishedCheckMessage(skipped).contains(QStringLiteral("確認はしていません")));

    // The probe server is destroyed at the end of the block, so its port is very likely closed and
    // a connection to it is refused.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closedPort = probe.serverPort();
    }
    settings.address = QStringLiteral("http://127.0.0.1:%1").arg(closedPort);
    // An address with no path and no trailing slash still gets a request, and the refused
    // connection gives Unreachable.
    EXPECT_EQ(checkPublishedPage(settings, "x").outcome, PublishedCheck::Unreachable);
    // An address that is not HTTP is Unreachable rather than Skipped.
    settings.address = QStringLiteral("ftp://example.jp/");
    EXPECT_EQ(checkPublishedPage(settings, "x").outcome, PublishedCheck::Unreachable);
}

TEST(PublishedCheck, PageAddressFromTheSiteAddress)
{
    PublishSettings settings;
    // The cases expect the non-ASCII name to be percent-encoded as UTF-8 bytes in the URL.
    settings.name = QStringLiteral("日記.html");
    const struct {
        const char *address, *want;
    } cases[] = {
        {"https://example.jp/~hanako/", "https://example.jp/~hanako/%E6%97%A5%E8%A8%98.html"},
        {"https://example.jp/~hanako", "https://example.jp/~hanako/%E6%97%A5%E8%A8%98.html"},
        {"https://example.jp/page.html", "https://example.jp/page.html"},
        {"", ""},
    };
    // The address is taken as a folder whether or not it ends in a slash, and the name is appended
    // to it. An address that already ends in a .html file is used unchanged and the name is
    // ignored. An empty address gives an empty URL.
    for (const auto &c : cases) {
        settings.address = QString::fromUtf8(c.address);
        EXPECT_EQ(publishedPageUrl(settings), QString::fromUtf8(c.want)) << c.address;
    }
}
